#pragma once
// The exam-day login session (Weston's kiosk shell with the station alone) as
// the user's session where the display manager lets a program choose it: GDM
// through AccountsService's user file, LightDM through an autologin drop-in.
#include <ostream>
#include <string>

namespace kalvora::tool {

inline constexpr const char* kExamSessionName = "kalvora-exam";

// Sets (on) or restores (off) the session of `user`; systemRoot is "/" but for
// tests. Says what it did, and what it could not, on out. False when a
// display manager's file could not be written.
bool SetExamSession(bool on, const std::string& user, const std::string& systemRoot,
                    std::ostream& out);

}  // namespace kalvora::tool
