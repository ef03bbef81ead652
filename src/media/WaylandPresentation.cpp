// wp_presentation bound on the station window's wl_surface. Its objects live on
// an event queue of their own, so that reading them never runs Qt's handlers
// and Qt's reading never runs ours.
#include <poll.h>
#include <qpa/qplatformnativeinterface.h>
#include <time.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <deque>
#include <string_view>

#include "media/PresentationFeedback.h"
#include "presentation-time-client-protocol.h"

namespace kalvora {
namespace {

// Feedback objects never answered are let go past this many.
constexpr size_t kMaxPending = 256;

wl_surface* SurfaceOf(QWindow* window) {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (!window || !native) return nullptr;
  return static_cast<wl_surface*>(
      native->nativeResourceForWindow(QByteArrayLiteral("surface"), window));
}

uint64_t ClockUs(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

class WaylandPresentation : public PresentationFeedback {
 public:
  WaylandPresentation(wl_display* display, QWindow* window) : display_(display), window_(window) {}
  ~WaylandPresentation() override {
    for (Pending& p : pending_) {
      if (p.feedback) wp_presentation_feedback_destroy(p.feedback);
    }
    if (presentation_) wp_presentation_destroy(presentation_);
    if (registry_) wl_registry_destroy(registry_);
    if (wrapper_) wl_proxy_wrapper_destroy(wrapper_);
    if (queue_) wl_event_queue_destroy(queue_);
  }

  // False when the compositor offers no wp_presentation.
  bool Bind() {
    queue_ = wl_display_create_queue(display_);
    wrapper_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    if (!queue_ || !wrapper_) return false;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper_), queue_);
    registry_ = wl_display_get_registry(wrapper_);
    static constexpr wl_registry_listener kRegistry = {&OnGlobal, &OnGlobalRemove};
    wl_registry_add_listener(registry_, &kRegistry, this);
    // The globals, then the clock_id event of the bound object.
    if (wl_display_roundtrip_queue(display_, queue_) < 0 || !presentation_) return false;
    return wl_display_roundtrip_queue(display_, queue_) >= 0;
  }

  bool Watching() const override { return armed_; }
  bool OnCommitting() override {
    if (!armed_) return false;
    armed_ = false;
    // Asked each time: the window gets a new wl_surface whenever it is mapped
    // anew (as when it is given the keyboard back).
    wl_surface* surface = SurfaceOf(window_);
    if (!surface) return false;
    static constexpr wp_presentation_feedback_listener kFeedback = {&OnSyncOutput, &OnPresented,
                                                                    &OnDiscarded};
    if (pending_.size() >= kMaxPending) {
      if (pending_.front().feedback) wp_presentation_feedback_destroy(pending_.front().feedback);
      pending_.pop_front();
    }
    Pending p;
    p.tag = nextTag_++;
    p.feedback = wp_presentation_feedback(presentation_, surface);
    wp_presentation_feedback_add_listener(p.feedback, &kFeedback, this);
    pending_.push_back(p);
    lastWatched_ = p.tag;
    return true;
  }

  void OnCommitted() override { wl_display_flush(display_); }

  void Dispatch() override {
    // Read what waits on the socket without blocking, as a second reader
    // beside Qt's own.
    while (wl_display_prepare_read_queue(display_, queue_) != 0) {
      wl_display_dispatch_queue_pending(display_, queue_);
    }
    wl_display_flush(display_);
    pollfd fd{wl_display_get_fd(display_), POLLIN, 0};
    if (poll(&fd, 1, 0) > 0) {
      wl_display_read_events(display_);
    } else {
      wl_display_cancel_read(display_);
    }
    wl_display_dispatch_queue_pending(display_, queue_);
    // Qt's own objects live on the default queue, which it dispatches only
    // when its loop passes: while a presentation blocks the loop, the
    // buffers the compositor gave back would stay busy to Qt, and each new
    // picture would be drawn into a freshly made 5 MB buffer (10-15 ms more
    // on its way to the screen). Its handlers run here on the GUI thread as
    // they would in the loop; input they hear is queued for the loop.
    wl_display_dispatch_pending(display_);
  }

  std::optional<RefreshGrid> Grid() const override { return grid_; }
  void WatchNextFlip() override {
    armed_ = true;
    lastWatched_ = 0;
  }
  uint64_t LastWatched() const override { return lastWatched_; }

  std::optional<PresentedFrame> TakePresented(uint64_t tag) override {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->tag != tag || !it->result) continue;
      std::optional<PresentedFrame> result = it->result;
      pending_.erase(it);
      return result;
    }
    return std::nullopt;
  }

 private:
  struct Pending {
    uint64_t tag = 0;
    struct wp_presentation_feedback* feedback = nullptr;
    std::optional<PresentedFrame> result;
  };

  static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t) {
    auto* self = static_cast<WaylandPresentation*>(data);
    if (std::string_view(interface) != wp_presentation_interface.name || self->presentation_)
      return;
    self->presentation_ = static_cast<wp_presentation*>(
        wl_registry_bind(registry, name, &wp_presentation_interface, 1));
    static constexpr wp_presentation_listener kPresentation = {&OnClockId};
    wp_presentation_add_listener(self->presentation_, &kPresentation, self);
  }
  static void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
  static void OnClockId(void* data, wp_presentation*, uint32_t clockId) {
    static_cast<WaylandPresentation*>(data)->clock_ = static_cast<clockid_t>(clockId);
  }
  static void OnSyncOutput(void*, struct wp_presentation_feedback*, wl_output*) {}

  static void OnPresented(void* data, struct wp_presentation_feedback* feedback, uint32_t secHi,
                          uint32_t secLo, uint32_t nsec, uint32_t refresh, uint32_t seqHi,
                          uint32_t seqLo, uint32_t flags) {
    auto* self = static_cast<WaylandPresentation*>(data);
    const uint64_t sec = (uint64_t{secHi} << 32) | secLo;
    PresentedFrame frame;
    frame.shown = true;
    frame.presentedUs = self->ToStationUs(sec * 1000000u + nsec / 1000u);
    frame.refreshNs = refresh;
    frame.msc = (uint64_t{seqHi} << 32) | seqLo;
    frame.flags = flags;
    if (refresh > 0) self->grid_ = RefreshGrid{frame.presentedUs, refresh};
    self->Finish(feedback, frame);
  }
  static void OnDiscarded(void* data, struct wp_presentation_feedback* feedback) {
    static_cast<WaylandPresentation*>(data)->Finish(feedback, PresentedFrame{});
  }

  void Finish(struct wp_presentation_feedback* feedback, const PresentedFrame& frame) {
    // The object is spent once it has told.
    wp_presentation_feedback_destroy(feedback);
    for (Pending& p : pending_) {
      if (p.feedback != feedback) continue;
      p.result = frame;
      p.feedback = nullptr;
      return;
    }
  }

  // A compositor time (on its clock_id) in the station's CLOCK_MONOTONIC.
  uint64_t ToStationUs(uint64_t compositorUs) const {
    if (clock_ == CLOCK_MONOTONIC) return compositorUs;
    const uint64_t station = ClockUs(CLOCK_MONOTONIC);
    const uint64_t compositor = ClockUs(clock_);
    return compositorUs + station - compositor;
  }

  wl_display* display_;
  QPointer<QWindow> window_;
  wl_event_queue* queue_ = nullptr;
  wl_display* wrapper_ = nullptr;
  wl_registry* registry_ = nullptr;
  wp_presentation* presentation_ = nullptr;
  clockid_t clock_ = CLOCK_MONOTONIC;
  bool armed_ = false;
  uint64_t lastWatched_ = 0;
  uint64_t nextTag_ = 1;
  std::deque<Pending> pending_;
  std::optional<RefreshGrid> grid_;
};

}  // namespace

std::unique_ptr<PresentationFeedback> PresentationFeedbackFor(QWindow* window) {
  if (!window || QGuiApplication::platformName() != QLatin1String("wayland")) return nullptr;
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (!native) return nullptr;
  auto* display = static_cast<wl_display*>(
      native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")));
  if (!display || !SurfaceOf(window)) return nullptr;
  auto feedback = std::make_unique<WaylandPresentation>(display, window);
  if (!feedback->Bind()) return nullptr;
  return feedback;
}

}  // namespace kalvora
