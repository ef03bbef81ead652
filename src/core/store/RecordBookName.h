#pragma once
// Record-book file names: "DB" + body pair + name + birth date + ".dat", every
// "." of the birth date as "_" (its blanks stay). Name and birth date are CP932;
// the names on disk are UTF-8.
#include <string>
#include <string_view>

namespace kalvora::store {

// The on-disk file name with the given extension (".dat", or ".dbk" for the
// rewrite copy). Empty when name or birth date cannot be part of a file name:
// an empty name, a birth date not 10 bytes long, bytes that are not CP932, a
// field separator, "/" or NUL. A name over 32 bytes is cut like every stored name.
std::string RecordBookFileName(std::string_view pair, std::string_view name,
                               std::string_view birthDate, std::string_view extension);

// Name and birth date (CP932) from an on-disk record-book file name: the text
// between the first 4 characters and the last 14, and those 10 with "_" back to ".".
// False for a name that no record book of the station can have.
bool ParseRecordBookFileName(const std::string& fileName, std::string& name,
                             std::string& birthDate);

}  // namespace kalvora::store
