#pragma once
// The cue-to-picture skew of a recorded exam: every cue the timing trace says
// should be heard with a picture is looked for in the recording (the cue's own
// samples, matched by normalised correlation near the picture's flip), and the
// time it was heard is set against the time the picture was flipped.
#include <ostream>
#include <string>

namespace kalvora::probe {

// trace: the station's KALVORA_TIMING_TRACE file; prefix: the recorder's
// files; soundFolder: the station's SOUND folder. Writes a table per question
// and a summary line per kind of cue ("ALL number n=... p50=... p99=... max=...
// mean=..."); eachCue: a line per cue as well. 0 when at least one cue was
// measured.
int AnalyseSkew(const std::string& trace, const std::string& prefix, const std::string& soundFolder,
                bool eachCue, std::ostream& out);

}  // namespace kalvora::probe
