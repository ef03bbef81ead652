# kalvora-tool setup and kiosk as the person setting up a PC runs them: a new
# station from the template, bad input refused with a message and nothing
# written, an existing station changed. Arguments: TOOL, TEMPLATE, WORK; HOME
# points into WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(station ${WORK}/Kalvora)

include(${CMAKE_CURRENT_LIST_DIR}/ToolRun.cmake)

function(expect text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "expected '${pattern}', got: ${text}")
  endif()
endfunction()

# Bad input: a clear message, no station folder.
execute_process(COMMAND ${TOOL} setup ${station} --school-name "" --school-number 1 --body 101
                RESULT_VARIABLE rc ERROR_VARIABLE err)
expect("${rc}:${err}" "^1:.*塾名を入力して下さい。")
foreach(case
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefg|0123|101|塾名が長すぎます"
    "かるぼら|12a|101|塾番号は半角数字"
    "かるぼら|0123|999|検定団体を選んで下さい。")
  string(REPLACE "|" ";" f "${case}")
  list(GET f 0 name)
  list(GET f 1 number)
  list(GET f 2 body)
  list(GET f 3 message)
  run(OFF setup ${station} --school-name ${name} --school-number ${number} --body ${body}
      --template ${TEMPLATE})
  expect("${err}" "${message}")
endforeach()
if(EXISTS ${station})
  message(FATAL_ERROR "bad input created ${station}")
endif()

# A new station: the template's files, empty data folders, the school stored.
run(ON setup ${station} --school-name かるぼら珠算教室 --school-number 0123 --body 101
    --template ${TEMPLATE})
expect("${out}" "新しいステーション")
run(ON setup ${station})
expect("${out}" "塾名: かるぼら珠算教室\n塾番号: 0123\n検定団体: 101\n")
file(GLOB data ${station}/DATABASE/*)
if(data OR NOT IS_DIRECTORY ${station}/DATABASE OR NOT EXISTS ${station}/PNG)
  message(FATAL_ERROR "the new station is not laid out as a station: ${data}")
endif()
# Its problem sets give tests.
run(ON test ${station} 1 １８級)

# Bad input on an existing station changes nothing.
file(SHA256 ${station}/Registration.dat before)
run(OFF setup ${station} --school-name x --school-number 5x --body 302)
run(OFF setup ${station} --school-name x --school-number 5 --body 302 --bad)
file(SHA256 ${station}/Registration.dat after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "a refused set-up changed Registration.dat")
endif()
run(ON setup ${station} --school-name "そろばん 教室" --school-number 77 --body 504)
expect("${out}" "書き換えました")
run(ON setup ${station})
expect("${out}" "塾名: そろばん 教室\n塾番号: 77\n検定団体: 504\n")

# The kiosk's autostart entry and the exam session, on and off: GDM's
# AccountsService user file and LightDM's autologin in a stand-in system root.
set(entry ${WORK}/home/.config/autostart/kalvora-kiosk.desktop)
set(users ${WORK}/root/var/lib/AccountsService/users)
set(lightdm ${WORK}/root/etc/lightdm/lightdm.conf.d/50-kalvora-exam.conf)
file(MAKE_DIRECTORY ${users} ${WORK}/root/etc/lightdm)
file(WRITE ${users}/examuser "[User]\nLanguage=ja_JP.UTF-8\nXSession=gnome\nSystemAccount=false\n")
run(ON kiosk on ${station})
expect("${out}" "GDM: examuser のセッションを「カルボラ検定（試験用）」にしました")
expect("${out}" "LightDM: examuser で")
file(READ ${entry} text)
expect("${text}" "Exec=.* --station \"${station}\"")
# Once the package is removed the desktop skips the entry: TryExec names the program it runs.
string(REGEX MATCH "\nTryExec=([^\n]*)\n" tryexec "${text}")
set(program "${CMAKE_MATCH_1}")
string(FIND "${text}" "\nExec=\"${program}\" " exec)
if(program STREQUAL "" OR NOT IS_ABSOLUTE "${program}" OR exec LESS 0)
  message(FATAL_ERROR "kiosk on wrote no TryExec of the program:\n${text}")
endif()

file(READ ${users}/examuser text)
expect("${text}" "Language=ja_JP.UTF-8\n.*\nSession=kalvora-exam\n")
expect("${text}" "\nXSession=\n")
file(READ ${lightdm} text)
expect("${text}" "autologin-user=examuser\nautologin-session=kalvora-exam")
file(READ ${WORK}/home/.config/kalvora/exam-station text)
expect("${text}" "${station}")
# Twice on keeps the first saved choice.
run(ON kiosk on ${station})
run(ON kiosk off ${station})
expect("${out}" "元に戻しました")
if(EXISTS ${entry} OR EXISTS ${lightdm})
  message(FATAL_ERROR "kiosk off left ${entry} or ${lightdm}")
endif()
file(READ ${users}/examuser text)
expect("${text}" "^\\[User\\]\nLanguage=ja_JP.UTF-8\nXSession=gnome\nSystemAccount=false\n$")
