#pragma once
// The station's side of the printer system (CUPS, through libcups): which
// printers there are and in what state, the paper and printable area a printer
// reports, handing a PDF document over as a job, and following that job.
// Messages are UTF-8 and name the printer.
#include <optional>
#include <string>
#include <vector>

#include "core/print/PrinterStatus.h"

typedef struct _http_s http_t;

namespace kalvora {

// The paper a printer prints on and the part of it the printer can reach, in 1/100 mm.
struct PrinterMedia {
  int width = 21000;  // A4 when the printer says nothing
  int length = 29700;
  int left = 0, right = 0, top = 0, bottom = 0;
  bool reported = false;
};

struct JobHandOver {
  bool accepted = false;
  int jobId = 0;
  std::string error;  // why the printer system did not take the job
};

class CupsClient {
 public:
  // Connects to the scheduler the station's user is set up for (CUPS_SERVER,
  // client.conf, else the local one).
  CupsClient();
  ~CupsClient();
  CupsClient(const CupsClient&) = delete;
  CupsClient& operator=(const CupsClient&) = delete;

  // False when no scheduler answers: then there is no printer either.
  bool Connected() const { return http_ != nullptr; }

  // Every printer of the scheduler, the default one marked; empty without a scheduler.
  std::vector<PrinterStatus> Printers();
  // The printer as it is now; nothing when it is gone or the scheduler cannot
  // be asked, and error says which.
  std::optional<PrinterStatus> Printer(const std::string& name, std::string& error);
  // The printer's default paper and its printable area.
  PrinterMedia Media(const std::string& name);

  // Hands the PDF file over as one job. Refused, with nothing sent, when the
  // printer cannot take jobs now; a job whose document did not arrive whole is
  // cancelled at once.
  JobHandOver Submit(const std::string& printer, const std::string& title,
                     const std::string& pdfPath);
  // The job as it is now; nothing when the scheduler cannot be asked.
  std::optional<JobStatus> Job(int jobId, std::string& error);
  bool Cancel(const std::string& printer, int jobId);

 private:
  std::string ConnectionError() const;

  http_t* http_ = nullptr;
};

}  // namespace kalvora
