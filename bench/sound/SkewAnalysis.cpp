#include "SkewAnalysis.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "MonitorRecorder.h"
#include "media/PcmSound.h"
#include "media/SoundFiles.h"

namespace kalvora::probe {
namespace {

constexpr double kNsPerMs = 1e6;
constexpr int64_t kSearchBeforeNs = 150'000'000;
constexpr int64_t kSearchAfterNs = 250'000'000;
constexpr size_t kMatchFrames = 960;  // 20 ms of the cue's start
constexpr double kMinCorrelation = 0.6;
// The recording must be whole this far around a cue's moment to look for it.
constexpr double kGapMarginNs = 60e6;

// A cue that should be heard at a moment: when its picture was shown (its
// flip, or where the compositor told, when it presented it; for the start
// cue, that less the pause the trace names).
struct Expected {
  int question = 0;
  std::string kind;  // "number", "start", "voice"
  std::string file;
  double atMs = 0;  // the trace's clock: wrapping milliseconds
};

struct Recording {
  std::vector<float> samples;
  std::vector<std::pair<uint64_t, int64_t>> stamps;  // first frame of a buffer, played ns

  // The moment frame f was played.
  double NsOf(uint64_t f) const {
    auto it = std::upper_bound(stamps.begin(), stamps.end(), std::make_pair(f, INT64_MAX));
    if (it != stamps.begin()) --it;
    return static_cast<double>(it->second) +
           (static_cast<double>(f) - static_cast<double>(it->first)) * 1e9 / kRecordRate;
  }
  // Whether the recorder got every cycle from `from` to `to` (ns): a recorder
  // held up long enough loses cycles, and a cue in them cannot be found.
  bool Complete(double from, double to) const {
    auto it = std::upper_bound(stamps.begin(), stamps.end(), from,
                               [](double t, const auto& s) { return t < s.second; });
    if (it == stamps.begin() || it == stamps.end()) return false;
    for (--it; it + 1 != stamps.end() && static_cast<double>(it->second) < to; ++it) {
      const double frames = static_cast<double>((it + 1)->first - it->first);
      const double ns = static_cast<double>((it + 1)->second - it->second);
      if (ns > frames * 1e9 / kRecordRate + 1e6) return false;
    }
    return true;
  }
  // The frame played at t (ns), by the buffer nearest before it.
  int64_t FrameAt(double ns) const {
    auto it = std::upper_bound(stamps.begin(), stamps.end(), ns,
                               [](double t, const auto& s) { return t < s.second; });
    if (it != stamps.begin()) --it;
    return static_cast<int64_t>(it->first) +
           static_cast<int64_t>((ns - static_cast<double>(it->second)) * kRecordRate / 1e9);
  }
};

// A buffer the recorder got a cycle or more late carries that later cycle's
// time; a cycle whose buffer it never got is missing from the recording. The
// sink's clock runs at exactly its rate, so each buffer's time less its
// frames' worth is the same within a stretch without losses, and only grows at
// a loss: the least of it over the next buffers is the true one.
void CorrectStamps(std::vector<std::pair<uint64_t, int64_t>>& stamps) {
  constexpr size_t kLookAhead = 16;
  std::vector<double> offset;
  for (const auto& [frame, ns] : stamps)
    offset.push_back(static_cast<double>(ns) - static_cast<double>(frame) * 1e9 / kRecordRate);
  for (size_t i = 0; i < stamps.size(); ++i) {
    const auto end =
        offset.begin() + static_cast<std::ptrdiff_t>(std::min(i + kLookAhead + 1, offset.size()));
    const double least = *std::min_element(offset.begin() + static_cast<std::ptrdiff_t>(i), end);
    stamps[i].second = static_cast<int64_t>(
        least + static_cast<double>(stamps[i].first) * 1e9 / kRecordRate + 0.5);
  }
}

bool LoadRecording(const std::string& prefix, Recording& r) {
  std::ifstream raw(prefix + ".raw", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(raw)), {});
  r.samples.resize(bytes.size() / 2);
  for (size_t i = 0; i < r.samples.size(); ++i) {
    const auto lo = static_cast<uint8_t>(bytes[2 * i]);
    const auto hi = static_cast<uint8_t>(bytes[2 * i + 1]);
    r.samples[i] = static_cast<int16_t>(lo | hi << 8) / 32768.0f;
  }
  std::ifstream stamps(prefix + ".stamps");
  unsigned long long frame = 0;
  long long played = 0, arrived = 0;
  while (stamps >> frame >> played >> arrived) r.stamps.emplace_back(frame, played);
  CorrectStamps(r.stamps);
  return !r.samples.empty() && !r.stamps.empty();
}

// The cue's samples from its first clearly audible one; offset: where that is.
struct Template {
  std::vector<float> samples;
  size_t offset = 0;
  double energy = 0;
};

const Template* TemplateOf(const std::string& folder, const std::string& file,
                           std::map<std::string, std::unique_ptr<Template>>& cache) {
  auto& slot = cache[file];
  if (slot) return slot->samples.empty() ? nullptr : slot.get();
  slot = std::make_unique<Template>();
  std::shared_ptr<const PcmSound> sound = LoadPcmSound(folder + "/" + file, kRecordRate);
  if (!sound || sound->frames() == 0) return nullptr;
  float peak = 0;
  for (size_t i = 0; i < sound->frames(); ++i)
    peak = std::max(peak, std::abs(sound->samples[2 * i] / 32768.0f));
  size_t start = 0;
  while (start < sound->frames() && std::abs(sound->samples[2 * start] / 32768.0f) < 0.05 * peak)
    ++start;
  slot->offset = start;
  for (size_t i = start; i < sound->frames() && slot->samples.size() < kMatchFrames; ++i) {
    slot->samples.push_back(sound->samples[2 * i] / 32768.0f);
    slot->energy += slot->samples.back() * slot->samples.back();
  }
  return slot->samples.empty() || slot->energy == 0 ? nullptr : slot.get();
}

// The frame at which the cue's first sample was played, near `around`; -1 when
// nothing there looks like it. The cues before and after (the same sound, a
// slot apart) match as well as this one does: of the good matches, the one
// nearest the expected moment is taken, then the best match within 2 ms of it.
int64_t FindCue(const Recording& r, const Template& t, double aroundNs, double* correlation) {
  const int64_t n = static_cast<int64_t>(r.samples.size());
  const int64_t m = static_cast<int64_t>(t.samples.size());
  const int64_t from = std::max<int64_t>(r.FrameAt(aroundNs - kSearchBeforeNs), 0);
  const int64_t to = std::min<int64_t>(r.FrameAt(aroundNs + kSearchAfterNs), n - m);
  if (to < from) return -1;
  std::vector<double> c(static_cast<size_t>(to - from + 1), 0.0);
  // The energy of each window from sums of squares taken once, in double.
  std::vector<double> sums(static_cast<size_t>(to - from + m + 1), 0.0);
  for (int64_t i = from; i < to + m; ++i) {
    const double v = r.samples[i];
    sums[i - from + 1] = sums[i - from] + v * v;
  }
  double best = 0;
  for (int64_t p = from; p <= to; ++p) {
    const double energy = sums[p - from + m] - sums[p - from];
    if (energy <= 1e-6 * t.energy) continue;  // silence
    double dot = 0;
    for (int64_t i = 0; i < m; ++i) dot += r.samples[p + i] * t.samples[i];
    c[p - from] = dot / std::sqrt(energy * t.energy);
    best = std::max(best, c[p - from]);
  }
  if (best < kMinCorrelation) return -1;
  const int64_t expected = r.FrameAt(aroundNs) + static_cast<int64_t>(t.offset);
  int64_t nearest = -1;
  for (int64_t p = from; p <= to; ++p) {
    if (c[p - from] >= 0.9 * best &&
        (nearest < 0 || std::llabs(p - expected) < std::llabs(nearest - expected)))
      nearest = p;
  }
  const int64_t window = kRecordRate / 500;  // 2 ms
  int64_t at = nearest;
  for (int64_t p = std::max(from, nearest - window); p <= std::min(to, nearest + window); ++p)
    if (c[p - from] > c[at - from]) at = p;
  *correlation = c[at - from];
  return at - static_cast<int64_t>(t.offset);
}

double Field(const std::string& line, const std::string& name) {
  const size_t at = line.find(" " + name + " ");
  return at == std::string::npos ? NAN : std::atof(line.c_str() + at + name.size() + 2);
}

std::string AbacusFile(const std::string& cue) {
  std::istringstream in(cue);
  std::string name;
  int digit = 0;
  in >> name >> digit;
  if (name == "start") return sounds::kAbacusStart;
  if (name == "end") return sounds::kAbacusEnd;
  if (name == "plus") return sounds::kPlus;
  if (name == "minus") return sounds::kMinus;
  if (name == "number") return sounds::NumberVoice(digit);
  if (name == "last-number") return sounds::LastNumberVoice(digit);
  return sounds::kBeadMove;
}

// Numbers by their slot's flip, the start cue by number 1's flip less its
// pause, abacus voices by their picture's flip. Traces without flip times
// (older stations) give the pass's millisecond instead. Where the compositor
// told when a number's or an abacus picture was presented (its own line
// after the slot's or the picture's), that moment stands for the flip.
std::vector<Expected> ReadTrace(const std::string& path) {
  std::vector<Expected> out;
  std::map<std::pair<int, unsigned>, size_t> numberAt;  // (question, slot) -> its entry
  std::ifstream in(path);
  std::string line;
  std::map<int, double> startPause;  // question -> number 1 due − start cue
  int abacusQuestion = 0;
  std::map<uint32_t, size_t> voiceAt;  // an abacus picture's due time -> its voice's entry
  std::map<int, bool> flashOver;       // the slot after the last blank shows no number
  while (std::getline(in, line)) {
    int question = 0;
    unsigned slot = 0;
    if (std::sscanf(line.c_str(), "question %d slot %u", &question, &slot) == 2) {
      if (line.find(" late") != std::string::npos || slot % 2 == 0 || flashOver[question]) continue;
      if (line.find(" presented ") != std::string::npos) {
        const double presented = Field(line, "presented");
        auto it = numberAt.find({question, slot});
        if (it == numberAt.end() || std::isnan(presented) || presented <= 0) continue;
        const double moved = presented - out[it->second].atMs;
        out[it->second].atMs = presented;
        if (slot == 1) out[it->second + 1].atMs += moved;  // its start cue
        continue;
      }
      double flip = Field(line, "flip");
      if (std::isnan(flip)) flip = Field(line, "actual");
      numberAt[{question, slot}] = out.size();
      out.push_back({question, "number", sounds::kNumberShown, flip});
      if (slot == 1) {
        const double pause = startPause.count(question) ? startPause[question] : 1704.0;
        out.push_back({question, "start", sounds::kFlashStart, flip - pause});
      }
    } else if (std::sscanf(line.c_str(), "question %d flash", &question) == 1 &&
               line.find(" flash ") != std::string::npos) {
      flashOver[question] = true;
    } else if (line.find(" start cue ") != std::string::npos &&
               std::sscanf(line.c_str(), "question %d", &question) == 1) {
      startPause[question] = Field(line, "number") - Field(line, "cue");
    } else if (line.rfind("abacus picture ", 0) == 0) {
      const size_t cue = line.find(" cue ");
      if (std::atoi(line.c_str() + 15) == 0) ++abacusQuestion;
      if (cue == std::string::npos || line.compare(cue + 5, 1, "-") == 0) continue;
      voiceAt[static_cast<uint32_t>(Field(line, "due"))] = out.size();
      out.push_back(
          {abacusQuestion, "voice", AbacusFile(line.substr(cue + 5)), Field(line, "flip")});
    } else if (line.rfind("abacus shown due ", 0) == 0) {
      const double presented = Field(line, "presented");
      auto it = voiceAt.find(static_cast<uint32_t>(Field(line, "due")));
      if (it != voiceAt.end() && !std::isnan(presented) && presented > 0) {
        out[it->second].atMs = presented;
      }
    }
  }
  return out;
}

struct Stats {
  std::vector<double> skews;  // ms, signed
  int missing = 0;
};

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(std::ceil(q * static_cast<double>(v.size()))) - 1];
}

std::string Row(const Stats& s) {
  std::vector<double> abs;
  double sum = 0;
  for (double d : s.skews) {
    abs.push_back(std::abs(d));
    sum += d;
  }
  char text[160];
  std::snprintf(text, sizeof text, "n=%zu missing=%d p50=%.2f p99=%.2f max=%.2f mean=%+.2f",
                s.skews.size(), s.missing, Quantile(abs, 0.5), Quantile(abs, 0.99),
                Quantile(abs, 1.0), s.skews.empty() ? NAN : sum / s.skews.size());
  return text;
}

}  // namespace

int AnalyseSkew(const std::string& trace, const std::string& prefix, const std::string& soundFolder,
                bool eachCue, std::ostream& out) {
  Recording r;
  if (!LoadRecording(prefix, r)) {
    out << "no recording in " << prefix << ".raw\n";
    return 1;
  }
  const std::vector<Expected> expected = ReadTrace(trace);
  // The trace's milliseconds wrap at 2^32; the recording's nanoseconds do not.
  const double baseMs = static_cast<double>(r.stamps.front().second) / kNsPerMs;
  const uint32_t baseWrapped = static_cast<uint32_t>(static_cast<uint64_t>(baseMs));
  std::map<std::string, std::unique_ptr<Template>> templates;
  std::map<std::pair<int, std::string>, Stats> byQuestion;
  std::map<std::string, Stats> byKind;
  int unrecorded = 0;
  for (const Expected& e : expected) {
    const double whole = std::floor(e.atMs);
    const int32_t ahead = static_cast<int32_t>(static_cast<uint32_t>(whole) - baseWrapped);
    const double atNs = (std::floor(baseMs) + ahead + (e.atMs - whole)) * kNsPerMs;
    const Template* t = TemplateOf(soundFolder, e.file, templates);
    if (!r.Complete(atNs - kGapMarginNs, atNs + kGapMarginNs)) {
      ++unrecorded;
      continue;
    }
    double correlation = 0;
    const int64_t frame = t ? FindCue(r, *t, atNs, &correlation) : -1;
    Stats& q = byQuestion[{e.question, e.kind}];
    Stats& k = byKind[e.kind];
    if (frame < 0) {
      ++q.missing;
      ++k.missing;
      continue;
    }
    const double skew = (r.NsOf(static_cast<uint64_t>(frame)) - atNs) / kNsPerMs;
    if (eachCue) {
      char line[160];
      std::snprintf(line, sizeof line,
                    "cue question %d %s %s at %.3f skew %+.3f correlation %.3f\n", e.question,
                    e.kind.c_str(), e.file.c_str(), e.atMs, skew, correlation);
      out << line;
    }
    q.skews.push_back(skew);
    k.skews.push_back(skew);
  }
  out << "cue heard - picture shown, in ms (|skew| quantiles; mean signed, + = sound late)\n";
  for (const auto& [key, s] : byQuestion)
    out << "question " << key.first << " " << key.second << " " << Row(s) << "\n";
  if (unrecorded > 0) {
    out << unrecorded << " cue(s) fell where the recorder lost cycles and were not measured\n";
  }
  int measured = 0;
  for (const auto& [kind, s] : byKind) {
    out << "ALL " << kind << " " << Row(s) << "\n";
    measured += static_cast<int>(s.skews.size());
  }
  return measured > 0 ? 0 : 1;
}

}  // namespace kalvora::probe
