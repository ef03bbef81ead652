# kalvora-tool kiosk on, then off, on the display managers' files of a
# stand-in system root: off gives back each file byte for byte as it was
# before on (no Session line where there was none, the old value where there
# was one, no file or folder where there was none), also after on twice.
# Arguments: TOOL, WORK; HOME, USER and KALVORA_SYSTEM_ROOT point into WORK.
include(${CMAKE_CURRENT_LIST_DIR}/ToolRun.cmake)

set(root ${WORK}/root)
set(user ${root}/var/lib/AccountsService/users/examuser)
set(dropins ${root}/etc/lightdm/lightdm.conf.d)

function(check what text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: expected '${pattern}', got: ${text}")
  endif()
endfunction()

# Each case: its name, how often kiosk on runs, and the AccountsService user
# file before it (NONE: no file). "|" stands for a line end.
foreach(case
    "no session line|1|[User]|Language=ja_JP.UTF-8|SystemAccount=false|"
    "old values|1|[User]|Session=gnome|XSession=gnome-xorg|Icon=/x.png|"
    "only an X session|1|[User]|Language=ja_JP.UTF-8|XSession=gnome|SystemAccount=false|"
    "an empty session|1|[User]|Session=|"
    "no user section|1|[InputSource0]|xkb=jp|"
    "other sections after it|1|[User]|Session=ubuntu||[InputSource0]|xkb=jp|"
    "already kiosk|2|[User]|Session=gnome|Language=ja_JP.UTF-8|"
    "no file|1|NONE"
    "already kiosk, no file|2|NONE")
  string(REGEX MATCH "^([^|]*)\\|([0-9])\\|(.*)$" matched "${case}")
  set(name "${CMAKE_MATCH_1}")
  set(times "${CMAKE_MATCH_2}")
  string(REPLACE "|" "\n" before "${CMAKE_MATCH_3}")
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/Kalvora ${WORK}/home ${root}/var/lib/AccountsService/users
       ${root}/etc/lightdm)
  if(NOT before STREQUAL "NONE")
    file(WRITE ${user} "${before}")
  endif()
  foreach(i RANGE 1 ${times})
    run(ON kiosk on ${WORK}/Kalvora)
  endforeach()
  file(READ ${user} during)
  check("${name}: on" "${during}" "(^|\n)\\[User\\]\n([^[][^\n]*\n)*Session=kalvora-exam\n")
  check("${name}: on" "${during}" "(^|\n)\\[User\\]\n([^[][^\n]*\n)*XSession=\n")
  run(ON kiosk off ${WORK}/Kalvora)
  check("${name}: off" "${out}" "GDM: examuser のセッションを元に戻しました")
  if(before STREQUAL "NONE")
    if(EXISTS ${user})
      file(READ ${user} after)
      message(FATAL_ERROR "${name}: kiosk off left a user file where there was none:\n${after}")
    endif()
  else()
    file(READ ${user} after)
    if(NOT after STREQUAL before)
      message(FATAL_ERROR "${name}: kiosk off did not restore the user file.\nbefore:\n${before}\nafter:\n${after}")
    endif()
  endif()
  # LightDM had no drop-in folder: off takes away what on made.
  if(EXISTS ${dropins})
    message(FATAL_ERROR "${name}: kiosk off left ${dropins}")
  endif()
endforeach()

# A file of the earlier kiosk on, which noted a missing line as an empty one:
# off gives the values back.
file(WRITE ${user} "[User]\nSession=kalvora-exam\nXSession=\nX-Kalvora-Saved-Session=\nX-Kalvora-Saved-XSession=gnome\n")
run(ON kiosk off ${WORK}/Kalvora)
file(READ ${user} after)
check("earlier on" "${after}" "^\\[User\\]\nSession=\nXSession=gnome\n$")
# Not turned on: off changes nothing and says so.
file(WRITE ${user} "[User]\nSession=gnome\n")
run(ON kiosk off ${WORK}/Kalvora)
check("not on" "${out}" "GDM: examuser のセッションは変えていません")
check("not on" "${out}" "LightDM: 自動ログインは変えていません")
file(READ ${user} after)
check("not on" "${after}" "^\\[User\\]\nSession=gnome\n$")

# LightDM with drop-ins of its own: on adds one, off takes only that one away,
# also after on twice.
foreach(times 1 2)
  file(REMOVE_RECURSE ${dropins})
  file(WRITE ${dropins}/10-school.conf "[Seat:*]\ngreeter-hide-users=true\n")
  foreach(i RANGE 1 ${times})
    run(ON kiosk on ${WORK}/Kalvora)
  endforeach()
  file(READ ${dropins}/50-kalvora-exam.conf text)
  check("LightDM on" "${text}" "\\[Seat:\\*\\]\nautologin-user=examuser\nautologin-session=kalvora-exam\n")
  run(ON kiosk off ${WORK}/Kalvora)
  check("LightDM off" "${out}" "LightDM: 自動ログインを元に戻しました")
  file(GLOB left RELATIVE ${dropins} ${dropins}/*)
  if(NOT left STREQUAL "10-school.conf")
    message(FATAL_ERROR "kiosk off (after on ${times} times) left in lightdm.conf.d: ${left}")
  endif()
endforeach()
