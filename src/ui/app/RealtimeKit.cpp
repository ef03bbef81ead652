/*
 * Talks to the service through blocking calls on the system bus. Whichever public method runs
 * first fetches the limits and keeps them, even when there was no answer. The two methods that
 * raise a thread send their request only if the highest real-time priority came back above zero.
 */
#include "ui/app/RealtimeKit.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

namespace kalvora {
namespace {

const QString kService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kPath = QStringLiteral("/org/freedesktop/RealtimeKit1");
const QString kInterface = QStringLiteral("org.freedesktop.RealtimeKit1");
// An answer later than this is no answer: the flash is about to start.
constexpr int kTimeoutMs = 300;

QDBusMessage Call(QDBusMessage message) {
  QDBusConnection bus = QDBusConnection::systemBus();
  // A missing bus becomes an error message too, so callers need to test only the reply's type.
  if (!bus.isConnected()) return QDBusMessage::createError(QDBusError::Disconnected, {});
  return bus.call(message, QDBus::Block, kTimeoutMs);
}

}  // namespace

std::optional<int> RealtimeKit::Property(const char* name) {
  QDBusMessage get = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << kInterface << QString::fromLatin1(name);
  const QDBusMessage reply = Call(get);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    return std::nullopt;
  bool ok = false;
  // Get wraps its result in a D-Bus variant, which must be unpacked before the number can be read.
  const int value = reply.arguments().first().value<QDBusVariant>().variant().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

int RealtimeKit::MaxRealtimePriority() {
  if (!asked_) {
    // Set before asking, so that a failed look-up is not repeated.
    asked_ = true;
    maxPriority_ = Property("MaxRealtimePriority");
    // When the first property got no answer, the second is not tried, which spares another wait of
    // up to 300 ms.
    if (maxPriority_) minNice_ = Property("MinNiceLevel");
  }
  return maxPriority_.value_or(0);
}

int RealtimeKit::MinNiceLevel() {
  // Called for its side effect: it fills minNice_ on first use.
  MaxRealtimePriority();
  return minNice_.value_or(0);
}

bool RealtimeKit::MakeThreadRealtime(uint64_t thread, int priority) {
  if (MaxRealtimePriority() <= 0) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                     QStringLiteral("MakeThreadRealtime"));
  // D-Bus matches argument types exactly: the thread goes as unsigned 64-bit, the priority as
  // unsigned 32-bit. The nice level in the method below is signed, since it can be negative.
  call << QVariant::fromValue<qulonglong>(thread) << QVariant::fromValue<uint>(priority);
  return Call(call).type() == QDBusMessage::ReplyMessage;
}

bool RealtimeKit::MakeThreadHighPriority(uint64_t thread, int niceLevel) {
  if (MaxRealtimePriority() <= 0) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                     QStringLiteral("MakeThreadHighPriority"));
  call << QVariant::fromValue<qulonglong>(thread) << QVariant::fromValue<int>(niceLevel);
  return Call(call).type() == QDBusMessage::ReplyMessage;
}

}  // namespace kalvora
