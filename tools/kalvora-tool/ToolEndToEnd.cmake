# Runs kalvora-tool as a maintainer would: byte-exact round trips, and clear
# errors with a non-zero exit status. Arguments: TOOL, DATA, WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/ToolRun.cmake)

function(expect_error pattern)
  if(NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "expected an error matching '${pattern}', got: ${err}")
  endif()
endfunction()

function(expect_same a b)
  file(SHA256 ${a} ha)
  file(SHA256 ${b} hb)
  if(NOT ha STREQUAL hb)
    message(FATAL_ERROR "${a} and ${b} differ")
  endif()
endfunction()

# Text -> record file -> text -> record file: both sides byte for byte.
run(ON pack ${DATA}/QZSPFORM.txt ${WORK}/form.dat)
run(ON check ${WORK}/form.dat)
if(NOT out MATCHES "checksum good, 6 records")
  message(FATAL_ERROR "check reported: ${out}")
endif()
run(ON unpack ${WORK}/form.dat ${WORK}/form.txt)
expect_same(${DATA}/QZSPFORM.txt ${WORK}/form.txt)
run(ON pack ${WORK}/form.txt ${WORK}/form2.dat)
expect_same(${WORK}/form.dat ${WORK}/form2.dat)
# The same through UTF-8.
run(ON unpack --utf8 ${WORK}/form.dat ${WORK}/form-utf8.txt)
run(ON pack --utf8 ${WORK}/form-utf8.txt ${WORK}/form3.dat)
expect_same(${WORK}/form.dat ${WORK}/form3.dat)

# A file without the checksum (or not a record file at all) is refused clearly.
run(ON pack --plain ${DATA}/QZSPFORM.txt ${WORK}/plain.dat)
run(OFF check ${WORK}/plain.dat)
expect_error("checksum does not match")
run(OFF unpack ${WORK}/plain.dat)
expect_error("checksum does not match")
run(OFF check ${DATA}/QZSPFORM.txt)
expect_error("checksum does not match")
run(OFF check ${WORK}/none.dat)
expect_error("no such file")
run(ON unpack --plain ${WORK}/plain.dat ${WORK}/plain.txt)
expect_same(${DATA}/QZSPFORM.txt ${WORK}/plain.txt)

# Station folders: missing, and without problem sets.
run(OFF sets ${WORK}/no-station)
expect_error("no such station folder")
file(MAKE_DIRECTORY ${WORK}/empty-station)
run(OFF sets ${WORK}/empty-station)
expect_error("SKFORM00.dat: missing")
run(OFF test ${WORK}/no-station 1 1)
expect_error("no such station folder")
run(OFF frobnicate)
expect_error("usage:")
# Asked for, the usage and the version go to standard output.
run(ON --help)
if(NOT out MATCHES "usage:.*check \\[--builds N\\] STATION-FOLDER \\[SET\\]" OR NOT err STREQUAL "")
  message(FATAL_ERROR "--help printed: ${out} / ${err}")
endif()
run(ON --version)
if(NOT out MATCHES "^kalvora-tool [0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version printed: ${out}")
endif()

# check on a station: a line that builds and one that hardly ever can (thirty
# three-digit numbers of abacus rule 203) within the exam start's time budget.
set(st ${WORK}/hard-station)
file(MAKE_DIRECTORY ${st}/初期設定)
file(WRITE ${WORK}/list.txt "$9\t1\n$8\tK\tS.dat\t1\n")
file(WRITE ${WORK}/set.txt
     "$1\tcheck\n$2\tt\n$3\t10\t7\n!\n1\t1\t3\t3000\t1\t0\t-\tx\t10\t0\n2\t3\t30\t9000\t203\t0\t-\tx\t20\t0\n")
run(ON pack ${WORK}/list.txt ${st}/初期設定/SKFORM00.dat)
run(ON pack ${WORK}/set.txt ${st}/初期設定/S.dat)
run(OFF check --builds 4 ${st})
if(NOT out MATCHES "grade  1 [^\n]*type   1, 1 digits,  3 numbers: ok \\(0 of 4 builds failed"
   OR NOT out MATCHES "grade  2 [^\n]*type 203, 3 digits, 30 numbers: FAILS \\(3 of 3 builds failed, 3 out of time"
   OR NOT out MATCHES "2 grade lines: 1 fail, 0 build slowly")
  message(FATAL_ERROR "check reported: ${out}")
endif()
run(OFF check ${st} 7)
expect_error("set 7 is not in the set list")
