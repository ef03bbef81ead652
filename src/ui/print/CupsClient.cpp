/*
 * Talks to the CUPS scheduler over one connection that is opened in the constructor and shared by
 * all methods. Printers reads the destination list, while Printer and Job send IPP requests of
 * their own and turn the answers into plain status structs. Submit first checks the printer
 * through Printer, then creates a job, streams the PDF into it and cancels the job if the transfer
 * fails. Without a connection the methods return empty, default or failed results. Whatever
 * libcups allocates is freed here, so callers receive only copies.
 */
#include "ui/print/CupsClient.h"

#include <cups/cups.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace kalvora {
namespace {

constexpr int kConnectTimeoutMs = 5000;
constexpr size_t kChunkBytes = 64 * 1024;

std::string Option(const cups_dest_t& dest, const char* name) {
  const char* v = cupsGetOption(name, dest.num_options, dest.options);
  return v ? v : "";
}

// Splits at commas and drops empty words and "none", so "none" gives an empty list and
// "toner-low,cover-open" gives two words. The loop runs while start equals the size, too; an empty
// list then makes one pass that adds nothing.
std::vector<std::string> Keywords(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string word = list.substr(start, end - start);
    if (!word.empty() && word != "none") out.push_back(word);
    start = end + 1;
  }
  return out;
}

PrinterStatus StatusOf(const cups_dest_t& dest) {
  PrinterStatus s;
  s.name = dest.instance ? std::string(dest.name) + "/" + dest.instance : dest.name;
  s.info = Option(dest, "printer-info");
  s.location = Option(dest, "printer-location");
  // Destination options are strings, and the state is the IPP number: 4 is processing and 5 is
  // stopped. Any other value, or a missing one, leaves the default of PrinterStatus.
  const std::string state = Option(dest, "printer-state");
  if (state == "4") s.state = PrinterState::kProcessing;
  if (state == "5") s.state = PrinterState::kStopped;
  // Only an explicit "false" refuses jobs; a missing option counts as accepting.
  s.accepting = Option(dest, "printer-is-accepting-jobs") != "false";
  s.isDefault = dest.is_default != 0;
  s.reasons = Keywords(Option(dest, "printer-state-reasons"));
  s.message = Option(dest, "printer-state-message");
  return s;
}

struct DestDeleter {
  // cupsGetNamedDest returns a single allocated destination, which is freed as an array of one.
  void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

struct IppDeleter {
  void operator()(ipp_t* r) const { ippDelete(r); }
};
using IppPtr = std::unique_ptr<ipp_t, IppDeleter>;

// A text attribute of an IPP response, "" when it is missing.
std::string Text(ipp_t* response, const char* name) {
  ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_ZERO);
  const char* v = a ? ippGetString(a, 0, nullptr) : nullptr;
  return v ? v : "";
}

// OK with ignored or conflicting attributes counts as success just like plain OK.
bool Succeeded(ipp_status_t status) {
  return status <= IPP_STATUS_OK_CONFLICTING;
}

std::string Quoted(const std::string& printer) {
  return "プリンター「" + printer + "」";
}

// Finds plain integers only. A dimension given as a range, as for custom sizes, yields the
// fallback.
int IntIn(ipp_t* collection, const char* name, int fallback) {
  ipp_attribute_t* a = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
  return a ? ippGetInteger(a, 0) : fallback;
}

// media-col-default: the size and margins the printer prints on unless told otherwise.
std::optional<PrinterMedia> MediaFromCollection(ipp_attribute_t* attr) {
  // The tag is checked before the value is read as a collection. The collections belong to the
  // attribute, so they are not freed here.
  if (!attr || ippGetValueTag(attr) != IPP_TAG_BEGIN_COLLECTION) return std::nullopt;
  ipp_t* col = ippGetCollection(attr, 0);
  ipp_attribute_t* sizeAttr = ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION);
  if (!sizeAttr) return std::nullopt;
  ipp_t* size = ippGetCollection(sizeAttr, 0);
  PrinterMedia m;
  m.width = IntIn(size, "x-dimension", 0);
  m.length = IntIn(size, "y-dimension", 0);
  // A size that is missing or not positive makes the whole collection useless, and Media then
  // tries the paper's name. IPP gives dimensions in 1/100 mm, so they need no conversion.
  if (m.width <= 0 || m.length <= 0) return std::nullopt;
  m.left = IntIn(col, "media-left-margin", 0);
  m.right = IntIn(col, "media-right-margin", 0);
  m.top = IntIn(col, "media-top-margin", 0);
  m.bottom = IntIn(col, "media-bottom-margin", 0);
  m.reported = true;
  return m;
}

// Some printable area must remain in both directions. Margins of 5000 left and right on a width of
// 10000 are rejected, because their sum has to be smaller than the width.
bool Plausible(const PrinterMedia& m) {
  return m.left >= 0 && m.right >= 0 && m.top >= 0 && m.bottom >= 0 &&
         m.left + m.right < m.width && m.top + m.bottom < m.length;
}

}  // namespace

// Blocks for up to the connect timeout and leaves http_ null on failure, which the methods test
// before using the connection; Submit leaves that test to Printer.
CupsClient::CupsClient()
    : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         kConnectTimeoutMs, nullptr)) {}

CupsClient::~CupsClient() {
  if (http_) httpClose(http_);
}

// The reason in brackets is the last error libcups recorded, and it is left out when there is
// none.
std::string CupsClient::ConnectionError() const {
  const char* why = cupsLastErrorString();
  std::string text = "印刷システム（CUPS）に接続できません";
  if (why && *why) text += std::string("（") + why + "）";
  return text;
}

std::vector<PrinterStatus> CupsClient::Printers() {
  std::vector<PrinterStatus> out;
  if (!http_) return out;
  cups_dest_t* dests = nullptr;
  const int n = cupsGetDests2(http_, &dests);
  for (int i = 0; i < n; ++i) {
    // Instances are saved option sets of the same queue. Skipping them lists each queue once.
    if (!dests[i].instance) out.push_back(StatusOf(dests[i]));
  }
  cupsFreeDests(n, dests);
  return out;
}

std::optional<PrinterStatus> CupsClient::Printer(const std::string& name, std::string& error) {
  if (!http_) {
    error = ConnectionError();
    return std::nullopt;
  }
  // Asked directly: the destination list leaves out the printer's own message.
  const std::string queue = name.substr(0, name.find('/'));  // without an instance
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  // For "office/duplex" the queue is "office" and the path becomes /printers/office, while the
  // returned status keeps the full name. The URI only names the printer; the request itself
  // travels over http_, whichever server that is. The coding flag escapes characters a URI cannot
  // hold, such as a space.
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", queue.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  static const char* const kWanted[] = {"printer-info", "printer-location", "printer-state",
                                        "printer-state-reasons", "printer-state-message",
                                        "printer-is-accepting-jobs"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                sizeof kWanted / sizeof kWanted[0], nullptr, kWanted);
  // cupsDoRequest frees the request, even on failure, so only the response needs an owner.
  IppPtr response(cupsDoRequest(http_, request, "/"));
  // The state attribute decides whether the query worked: it is absent both when there is no
  // response and when the answer is an error without printer attributes.
  ipp_attribute_t* state =
      response ? ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM) : nullptr;
  if (!state) {
    error = cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND
                ? Quoted(name) + "が見つかりません（削除されたか、名前が変わりました）"
                : ConnectionError();
    return std::nullopt;
  }
  PrinterStatus s;
  s.name = name;
  s.info = Text(response.get(), "printer-info");
  s.location = Text(response.get(), "printer-location");
  // The cast relies on PrinterState having the IPP numbers as its values, the same 4 and 5 that
  // StatusOf translates.
  s.state = static_cast<PrinterState>(ippGetInteger(state, 0));
  s.message = Text(response.get(), "printer-state-message");
  if (ipp_attribute_t* a = ippFindAttribute(response.get(), "printer-is-accepting-jobs",
                                            IPP_TAG_BOOLEAN))
    s.accepting = ippGetBoolean(a, 0) != 0;
  if (ipp_attribute_t* r = ippFindAttribute(response.get(), "printer-state-reasons",
                                            IPP_TAG_KEYWORD)) {
    for (int i = 0; i < ippGetCount(r); ++i) {
      const char* word = ippGetString(r, i, nullptr);
      if (word && std::strcmp(word, "none") != 0) s.reasons.push_back(word);
    }
  }
  return s;
}

// Tries the media-col default first and then the media name. Each failure on the way returns the
// default PrinterMedia with reported unset, so callers always get a usable size.
PrinterMedia CupsClient::Media(const std::string& name) {
  PrinterMedia media;
  if (!http_) return media;
  DestPtr dest(cupsGetNamedDest(http_, name.c_str(), nullptr));
  if (!dest) return media;
  // Attributes found through info belong to it, so the values are copied into media before info is
  // freed at the end. A return added in between would have to free it too.
  cups_dinfo_t* info = cupsCopyDestInfo(http_, dest.get());
  if (!info) return media;
  if (auto m = MediaFromCollection(cupsFindDestDefault(http_, dest.get(), info, "media-col"));
      m && Plausible(*m)) {
    media = *m;
  } else if (ipp_attribute_t* def = cupsFindDestDefault(http_, dest.get(), info, "media")) {
    // Reached when the collection is missing, incomplete or implausible. The paper's name is
    // looked up among the sizes the printer supports, and cups_size_t is in 1/100 mm as well.
    cups_size_t size{};
    if (const char* mediaName = ippGetString(def, 0, nullptr);
        mediaName && cupsGetDestMediaByName(http_, dest.get(), info, mediaName,
                                            CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
      // The values are given in the order of the members of PrinterMedia: left, right, top,
      // bottom. Reordering that struct would silently swap margins here.
      PrinterMedia m{size.width, size.length, size.left, size.right, size.top, size.bottom, true};
      if (Plausible(m)) media = m;
    }
  }
  cupsFreeDestInfo(info);
  return media;
}

JobHandOver CupsClient::Submit(const std::string& printer, const std::string& title,
                               const std::string& pdfPath) {
  JobHandOver out;
  // Also covers a missing connection: Printer then returns nothing and has already filled in the
  // error.
  std::optional<PrinterStatus> status = Printer(printer, out.error);
  if (!status) return out;
  if (!CanTakeJobs(*status)) {
    out.error = Quoted(printer) + "は" + WhyNoJobs(*status);
    return out;
  }
  // Opened before the job is created, so an unreadable file leaves no empty job behind.
  FILE* file = std::fopen(pdfPath.c_str(), "rb");
  if (!file) {
    out.error = "印刷データを読めません";
    return out;
  }
  // The page was laid out for the printer's own printable area: it must not
  // be scaled again on the way.
  cups_option_t* options = nullptr;
  int count = cupsAddOption("print-scaling", "none", 0, &options);
  const int id = cupsCreateJob(http_, printer.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  bool sent = false;
  // cupsCreateJob returns 0 on failure, and then no document is started. The final 1 marks this as
  // the job's last document, so the scheduler need not wait for another.
  if (id > 0 && cupsStartDocument(http_, printer.c_str(), id, title.c_str(), CUPS_FORMAT_PDF, 1) ==
                    HTTP_STATUS_CONTINUE) {
    std::vector<char> buffer(kChunkBytes);
    sent = true;
    size_t n = 0;
    // A file of 150000 bytes goes out as 65536, 65536 and 18928. The loop stops at the first chunk
    // the scheduler does not accept.
    while (sent && (n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
      sent = cupsWriteRequestData(http_, buffer.data(), n) == HTTP_STATUS_CONTINUE;
    }
    // The finish call stands first so that it runs even after a failed write, since a started
    // document has to be closed. The ferror test is needed because fread returns 0 for a read
    // error just as for the end of the file.
    sent = Succeeded(cupsFinishDocument(http_, printer.c_str())) && sent && !std::ferror(file);
  }
  std::fclose(file);
  if (sent) {
    out.accepted = true;
    out.jobId = id;
    return out;
  }
  // The status and its text are saved before the cancel request below, which replaces the last
  // error of libcups.
  const ipp_status_t why = cupsLastError();
  const std::string whyText = cupsLastErrorString() ? cupsLastErrorString() : "";
  if (id > 0) cupsCancelJob2(http_, printer.c_str(), id, 0);  // never half a document
  if (why == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
    out.error = Quoted(printer) + "はジョブを受け付けていません（" + whyText + "）";
  } else if (why == IPP_STATUS_ERROR_NOT_FOUND) {
    out.error = Quoted(printer) + "が見つかりません（削除されたか、名前が変わりました）";
  } else if (why == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || why == IPP_STATUS_ERROR_INTERNAL) {
    out.error = ConnectionError();
  } else {
    out.error = Quoted(printer) + "に印刷データを送れませんでした（" + whyText + "）";
  }
  return out;
}

std::optional<JobStatus> CupsClient::Job(int jobId, std::string& error) {
  if (!http_) {
    error = ConnectionError();
    return std::nullopt;
  }
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/jobs/%d", jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  static const char* const kWanted[] = {"job-state", "job-state-reasons",
                                        "job-printer-state-message"};
  // The count 3 must match the number of names in kWanted.
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                kWanted);
  IppPtr response(cupsDoRequest(http_, request, "/"));
  ipp_attribute_t* state =
      response ? ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM) : nullptr;
  // As in Printer, a response without the state attribute counts as no answer, and error is set
  // only then.
  if (!state) {
    error = ConnectionError();
    return std::nullopt;
  }
  JobStatus job;
  job.state = static_cast<JobState>(ippGetInteger(state, 0));
  if (ipp_attribute_t* r = ippFindAttribute(response.get(), "job-state-reasons", IPP_TAG_KEYWORD)) {
    for (int i = 0; i < ippGetCount(r); ++i) {
      const char* word = ippGetString(r, i, nullptr);
      if (word && std::strcmp(word, "none") != 0) job.reasons.push_back(word);
    }
  }
  if (ipp_attribute_t* m = ippFindAttribute(response.get(), "job-printer-state-message",
                                            IPP_TAG_TEXT)) {
    // A message that is missing leaves job.message empty and does not fail the query.
    if (const char* text = ippGetString(m, 0, nullptr)) job.message = text;
  }
  return job;
}

bool CupsClient::Cancel(const std::string& printer, int jobId) {
  // The final 0 cancels the job without purging it.
  return http_ && cupsCancelJob2(http_, printer.c_str(), jobId, 0) == IPP_STATUS_OK;
}

}  // namespace kalvora
