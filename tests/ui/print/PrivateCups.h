#pragma once
// A private CUPS scheduler for one test: its own configuration, spool, cache,
// state, temporary and log folders and a Unix socket, all in a temporary folder
// of its own; the station's printer-system client is pointed at it while it
// lives. The system's scheduler is never asked, so tests may run side by side.
//
// PDF queues use the cups-pdf backend with a configuration of their own: as
// cups-pdf reads its configuration from /etc/cups only, the scheduler runs in a
// private mount namespace in which a folder of this test stands for /etc/cups.
// cups-pdf turns the job into PostScript and back: the pages are the printed
// ones, but much of the Japanese text no longer reads back as text.
// Where no mount namespace can be made (not root, or a container without the
// right), the same queue prints through a file: device and the test turns its
// PostScript into PDF with Ghostscript, as cups-pdf does.
#include <cups/cups.h>
#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <map>

namespace kalvora::test {

class PrivateCups {
 public:
  // A queue's margins in points (left, bottom, right, top), as its PPD states them.
  struct Margins {
    int left, bottom, right, top;
  };

  PrivateCups() : dir_(QDir::tempPath() + "/kalvora-cups-XXXXXX") {
    previousServer_ = qgetenv("CUPS_SERVER");
    if (!dir_.isValid()) return;
    // The scheduler's filters run as another user and must reach the folders.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup |
                                           QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"root", "spool", "cache", "state", "tmp", "log", "etc-cups",
                            "cups-pdf-spool", "file-out"})
      QDir(dir_.path()).mkpath(sub);
    // Filters write their temporary files and file: queues their output here,
    // as the scheduler's user.
    for (const char* sub : {"tmp", "file-out"})
      QFile::setPermissions(Path(sub), QFileDevice::Permissions(0x7777));
    privateEtc_ = geteuid() == 0 && qgetenv("KALVORA_TEST_CUPS_FILE_DEVICE").isEmpty() &&
                  QProcess::execute("unshare", {"-m", "--propagation", "private", "true"}) == 0;
    WriteConfiguration();
    started_ = StartScheduler();
  }

  ~PrivateCups() {
    StopScheduler();
    if (holder_ >= 0) close(holder_);
    if (previousServer_.isNull()) {
      qunsetenv("CUPS_SERVER");
      cupsSetServer(nullptr);
    } else {
      qputenv("CUPS_SERVER", previousServer_);
      cupsSetServer(previousServer_.constData());
    }
  }

  bool Started() const { return started_; }
  // The scheduler's log, for a failure message.
  QString Log() const {
    QFile f(Path("log/error_log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(4000)) : QString();
  }
  // Whether the PDF queues run cups-pdf itself (else the file: device stand-in).
  bool RealCupsPdf() const { return privateEtc_; }

  // A queue with the cups-pdf driver's PPD; margins other than 0 replace its
  // hardware margins and its A4 imageable area.
  bool AddPdfQueue(const QString& name, Margins m = {}) {
    const QByteArray text = CupsPdfPpd(m);
    if (text.isEmpty()) return false;
    const QString ppdPath = Path(name + ".ppd");
    if (!Write(ppdPath, text)) return false;
    QDir(dir_.path()).mkpath("pdf-" + name);
    QString uri;
    if (privateEtc_) {
      Write(Path("etc-cups/cups-pdf-" + name + ".conf"),
            QStringLiteral("Out %1\nSpool %2\nGrp root\nLog %3\nLogType 3\n")
                .arg(Path("pdf-" + name), Path("cups-pdf-spool"), Path("log"))
                .toUtf8());
      uri = "cups-pdf:/" + name;
    } else {
      uri = "file://" + Path("file-out/" + name);
      fileQueues_[name] = 0;
    }
    // Ghostscript, the usual PostScript renderer, leaves no text pdftotext can
    // read; cairo keeps the Latin text (not all of the Japanese).
    return Admin({"lpadmin", "-p", name, "-E", "-v", uri, "-P", ppdPath, "-o",
                  "pdftops-renderer-default=pdftocairo"});
  }

  // A printer that takes PDF itself, as driverless printers do: the document
  // passes the scheduler's PDF filter only and is written to a file, so its text
  // reads back whole. Margins as for AddPdfQueue.
  bool AddPdfPrinterQueue(const QString& name, Margins m = {}) {
    QByteArray ppd = CupsPdfPpd(m);
    ppd.replace("*% cupsFilter:    \"application/vnd.cups-postscript 0 pstitleiconv\"",
                "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"");
    const QString ppdPath = Path(name + ".ppd");
    if (!Write(ppdPath, ppd)) return false;
    QDir(dir_.path()).mkpath("pdf-" + name);
    fileQueues_[name] = 0;
    return Admin({"lpadmin", "-p", name, "-E", "-v", "file://" + Path("file-out/" + name), "-P",
                  ppdPath});
  }

  // A queue whose printer takes the connection and never finishes: a job sent
  // to it stays "processing" until it is cancelled.
  bool AddHoldingQueue(const QString& name) {
    const int port = HoldingPort();
    return port > 0 && Admin({"lpadmin", "-p", name, "-E", "-v",
                              QStringLiteral("socket://127.0.0.1:%1").arg(port), "-P",
                              "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd"});
  }

  // Runs a CUPS command (lpadmin, cupsreject, cupsdisable, cancel, ...) on this scheduler.
  bool Admin(const QStringList& command) {
    QProcess p;
    p.setProcessEnvironment(ClientEnvironment());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.first(), command.mid(1));
    if (!p.waitForFinished(30000)) return false;
    lastOutput_ = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
  const QString& LastOutput() const { return lastOutput_; }

  // The scheduler goes away; the station's client still points at its socket.
  void StopScheduler() {
    if (cupsd_.state() == QProcess::NotRunning) return;
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(10000)) {
      cupsd_.kill();
      cupsd_.waitForFinished(5000);
    }
    QFile::remove(Socket());
  }

  // The PDF files a PDF queue has written so far, oldest first.
  QStringList Pdfs(const QString& queue) {
    CollectFileOutput(queue);
    QDir d(Path("pdf-" + queue));
    QStringList out;
    for (const QFileInfo& f : d.entryInfoList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed))
      out << f.filePath();
    return out;
  }

  // Waits (polling, 60 s at most) until the queue has written `count` PDF files.
  bool WaitForPdfs(const QString& queue, int count) {
    return QTest::qWaitFor([&] { return Pdfs(queue).size() >= count; }, 60000);
  }

  QString Socket() const { return Path("cups.sock"); }

 private:
  QString Path(const QString& relative) const { return dir_.filePath(relative); }

  // The cups-pdf driver's PPD; margins other than 0 replace its hardware
  // margins and its A4 imageable area.
  static QByteArray CupsPdfPpd(Margins m) {
    QFile ppd(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd"));
    if (!ppd.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromLatin1(ppd.readAll());
    text.replace(QStringLiteral("*HWMargins: 0 0 0 0"),
                 QStringLiteral("*HWMargins: %1 %2 %3 %4").arg(m.left).arg(m.bottom).arg(m.right).arg(m.top));
    text.replace(QStringLiteral("*ImageableArea A4/A4: \"0 0 595 842\""),
                 QStringLiteral("*ImageableArea A4/A4: \"%1 %2 %3 %4\"")
                     .arg(m.left).arg(m.bottom).arg(595 - m.right).arg(842 - m.top));
    return text.toLatin1();
  }

  // A port on 127.0.0.1 that takes connections and never answers (the kernel
  // completes them; nobody reads).
  int HoldingPort() {
    if (holder_ < 0) {
      holder_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (holder_ < 0 || bind(holder_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
          listen(holder_, 8) != 0)
        return 0;
    }
    sockaddr_in a{};
    socklen_t size = sizeof a;
    if (getsockname(holder_, reinterpret_cast<sockaddr*>(&a), &size) != 0) return 0;
    return ntohs(a.sin_port);
  }

  static bool Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
  }

  QProcessEnvironment ClientEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", Socket());
    return env;
  }

  void WriteConfiguration() {
    QString user = QStringLiteral("lp"), group = QStringLiteral("lp");
    if (geteuid() != 0) {
      user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
      group = QString::fromLocal8Bit(getgrgid(getegid())->gr_name);
    }
    Write(Path("root/cupsd.conf"),
          QStringLiteral("Listen %1\nBrowsing No\nWebInterface No\nLogLevel debug\n"
                         "DefaultAuthType None\nErrorPolicy stop-printer\n"
                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                         "</Policy>\n")
              .arg(Socket())
              .toUtf8());
    Write(Path("root/cups-files.conf"),
          QStringLiteral("ServerRoot %1\nRequestRoot %2\nCacheDir %3\nStateDir %4\nTempDir %5\n"
                         "ErrorLog %6/error_log\nAccessLog %6/access_log\nPageLog %6/page_log\n"
                         "Printcap %7\nUser %8\nGroup %9\nSystemGroup root\nFileDevice Yes\n")
              .arg(Path("root"), Path("spool"), Path("cache"), Path("state"), Path("tmp"),
                   Path("log"), Path("printcap"), user, group)
              .toUtf8());
  }

  bool StartScheduler() {
    const QString conf = Path("root/cupsd.conf"), files = Path("root/cups-files.conf");
    if (privateEtc_) {
      cupsd_.start("unshare",
                   {"-m", "--propagation", "private", "sh", "-c",
                    "mount --bind \"$1\" /etc/cups && exec cupsd -f -c \"$2\" -s \"$3\"", "sh",
                    Path("etc-cups"), conf, files});
    } else {
      cupsd_.start("cupsd", {"-f", "-c", conf, "-s", files});
    }
    if (!cupsd_.waitForStarted(10000)) return false;
    const QByteArray socket = Socket().toLocal8Bit();
    qputenv("CUPS_SERVER", socket);
    cupsSetServer(socket.constData());
    return QTest::qWaitFor(
        [&] {
          if (cupsd_.state() == QProcess::NotRunning) return true;
          http_t* http = httpConnect2(socket.constData(), 0, nullptr, AF_UNSPEC,
                                      HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
          if (!http) return false;
          httpClose(http);
          return true;
        },
        20000) &&
           cupsd_.state() == QProcess::Running;
  }

  // Queues printing to a file: each finished job's output becomes the next
  // PDF (PostScript through Ghostscript, as cups-pdf does).
  void CollectFileOutput(const QString& queue) {
    const QString out = Path("file-out/" + queue);
    if (!fileQueues_.count(queue) || !QFileInfo(out).size()) return;
    const QString pdf =
        Path(QStringLiteral("pdf-%1/job-%2.pdf").arg(queue).arg(++fileQueues_[queue]));
    QFile f(out);
    const bool isPdf = f.open(QIODevice::ReadOnly) && f.read(4) == "%PDF";
    f.close();
    if (isPdf) {
      QFile::rename(out, pdf);
      return;
    }
    QProcess::execute("gs", {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite",
                             "-sOutputFile=" + pdf, out});
    QFile::remove(out);
  }

  QTemporaryDir dir_;
  QByteArray previousServer_;
  QProcess cupsd_;
  int holder_ = -1;
  bool privateEtc_ = false;
  bool started_ = false;
  std::map<QString, int> fileQueues_;  // queue → jobs collected
  QString lastOutput_;
};

}  // namespace kalvora::test
