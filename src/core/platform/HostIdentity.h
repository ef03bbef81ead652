#pragma once
// Who is writing: the PC and the process, as names that stations sharing one
// folder can tell apart and that are safe inside file names.
#include <string>
#include <sys/types.h>

namespace kalvora::fs {

// The host name with every character other than A-Z, a-z, 0-9, '-' and '.'
// replaced by '_' (at most 64 characters; "host" when it has none).
std::string HostTag();

// The kernel's id of this boot: a process id of an earlier boot names no one.
// Empty where the system does not tell it.
std::string BootId();

// True when a process of that id runs on this PC now (or cannot be looked at).
bool ProcessRuns(pid_t pid);

}  // namespace kalvora::fs
