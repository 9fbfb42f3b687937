# One helper for each kind of test, written the same way for the Qt, Windows
# and web builds:
# - bq_test: a C++ test program, its GoogleTest cases or the whole program;
# - bq_page_test: a Python script (tests/web) that drives the built page in a
#   browser;
# - bq_script_test: a bash script (tests/check.sh) that drives what was built
#   from outside.

# Under Wine a test needs a prefix that maps the "A" functions with code page
# 1252: the tests' properties for that precondition (tests/windows).
if(WIN32)
  set(BQ_UNDER_WINE FIXTURES_REQUIRED wine_prefix)
endif()
# GoogleTest's tests are listed by running them: under qemu-i386 a 32-bit
# program takes seconds to start, and a minute or more on a busy machine.
set(BQ_DISCOVERY_TIMEOUT 300)

# Debian's Python, for its modules (python3-selenium), writing no caches
# beside the scripts in the sources.
set(BQ_PYTHON /usr/bin/python3 -B)
# What runs a page's test program in headless Chromium, sending it the
# browser's input.
set(BQ_PAGE_SUITE ${BQ_PYTHON} ${PROJECT_SOURCE_DIR}/tests/web/suite.py)
# Every test in a browser: the time a browser takes, and skipped (77) where
# its engine, its driver or Selenium is missing.
set(BQ_IN_BROWSER TIMEOUT 300 SKIP_RETURN_CODE 77)

# The higher densities the window suites also run at; on the web, Chromium's
# scale for each.
set(BQ_TEST_DENSITIES 120 144)
set(BQ_TEST_WEB_SCALES 1.25 1.5)

# Sans-serifs users' systems resolve to, each tried as the only font
# installed: Debian's default, the wider ones and the one the layout was
# drawn for (scripts/install-deps and install-web-deps install them).
set(BQ_TEST_FONTS "DejaVu Sans" "Noto Sans" "FreeSans" "Open Sans" "Cantarell" "Liberation Sans")

# bq_font_config(FAMILY VAR): in VAR the name for tests (no spaces) and, in
# VAR_FILE, a fontconfig file that shows only FAMILY, for FONTCONFIG_FILE.
function(bq_font_config family var)
  string(REPLACE " " "_" id "${family}")
  set(file ${PROJECT_BINARY_DIR}/tests/fonts/${id}.conf)
  configure_file(${PROJECT_SOURCE_DIR}/tests/one_family.conf.in ${file} @ONLY)
  set(${var} ${id} PARENT_SCOPE)
  set(${var}_FILE ${file} PARENT_SCOPE)
endfunction()

# bq_add_test(NAME LABELS labels... [ENVIRONMENT variables...]
#             [PROPERTIES properties...] COMMAND command...): one test, for the
# helpers below.
function(bq_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS;ENVIRONMENT;PROPERTIES;COMMAND")
  add_test(NAME ${name} COMMAND ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}" ${arg_PROPERTIES})
  if(arg_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
endfunction()

# bq_test(TARGET SOURCES files... [LINKS libraries...] [INCLUDES dirs...]
#         [DEFINES definitions...] [LABEL label {DISCOVER | NAME test [ARGS arguments...]}
#         [PAGE] [DENSITIES filter [TWO_DENSITIES filter]] [FONTS filter]
#         [PROPERTIES properties...]])
#
# Builds the test program TARGET and adds its tests, labelled LABEL; with
# neither DISCOVER nor NAME it only builds it, for a script test to run.
# - DISCOVER: one test per GoogleTest case, listed by running the program,
#   named after it: shift_test's cases are shift.Case.name.
# - NAME: one test that runs the whole program with ARGS; with DISCOVER, only
#   where the cases cannot be listed (a page). On Qt it shows its windows on
#   the offscreen platform; under Wine it needs the prefix.
# - PAGE: on the web the program is a page, run in headless Chromium by
#   tests/web/suite.py, which sends it the browser's input.
# - DENSITIES: NAME_120dpi and NAME_144dpi run the cases of the filter at
#   that density (Qt: a screen of it; Wine: the prefix's; web: Chromium's
#   scale), and NAME leaves them out. TWO_DENSITIES: NAME_two_densities runs
#   those cases with two screens of different densities, where Qt's offscreen
#   platform gives them.
# - FONTS: with each of BQ_TEST_FONTS as the only font, NAME_font_FAMILY runs
#   the cases of the filter, and NAME_font_FAMILY_120dpi and _144dpi those
#   of DENSITIES; Qt and web, the one build for all.
# - PROPERTIES: for its cases and the test that runs it whole.
function(bq_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DISCOVER;PAGE" "LABEL;NAME;DENSITIES;TWO_DENSITIES;FONTS"
    "SOURCES;LINKS;INCLUDES;DEFINES;ARGS;PROPERTIES")
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LINKS})
  target_include_directories(${target} PRIVATE ${arg_INCLUDES})
  target_compile_definitions(${target} PRIVATE ${arg_DEFINES})

  set(label ${arg_LABEL})
  set(properties ${arg_PROPERTIES})
  # The prefix's own check is what the others require.
  if(WIN32 AND NOT FIXTURES_SETUP IN_LIST properties)
    list(APPEND properties ${BQ_UNDER_WINE})
  endif()
  set(program ${target})
  set(filter "")
  if(arg_DENSITIES)
    set(filter --gtest_filter=-${arg_DENSITIES})
    if(arg_TWO_DENSITIES)
      string(APPEND filter :${arg_TWO_DENSITIES})
    endif()
  endif()
  if(EMSCRIPTEN AND arg_PAGE)
    bq_web_page(${target})
    # The page's side of the harness.
    target_link_libraries(${target} PRIVATE platform_testing)
    set(program ${BQ_PAGE_SUITE} $<TARGET_FILE:${target}>)
    set(label gui)
    list(APPEND properties ${BQ_IN_BROWSER})
  endif()

  if(arg_DISCOVER AND NOT (EMSCRIPTEN AND arg_PAGE))
    # Named after the program, shift_test's cases shift.Case.name, so that
    # ctest -R finds a suite by the name its files carry.
    string(REGEX REPLACE "_test$" "" suite_name ${target})
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT ${BQ_DISCOVERY_TIMEOUT}
      TEST_PREFIX ${suite_name}.
      PROPERTIES LABELS ${label} ${properties})
  elseif(arg_NAME)
    set(environment "")
    if(NOT WIN32 AND NOT EMSCRIPTEN)
      set(environment QT_QPA_PLATFORM=offscreen)
    endif()
    bq_add_test(${arg_NAME} LABELS ${label} ENVIRONMENT ${environment} PROPERTIES ${properties}
      COMMAND ${program} ${arg_ARGS} ${filter})
  endif()

  if(arg_DENSITIES)
    set(filter --gtest_filter=${arg_DENSITIES})
    set(after "")
    foreach(dpi scale IN ZIP_LISTS BQ_TEST_DENSITIES BQ_TEST_WEB_SCALES)
      set(test ${arg_NAME}_${dpi}dpi)
      if(EMSCRIPTEN)
        bq_add_test(${test} LABELS ${label} PROPERTIES ${properties}
          COMMAND ${BQ_PAGE_SUITE} --scale ${scale} --env BQ_TEST_DPI=${dpi} $<TARGET_FILE:${target}> ${filter})
      elseif(WIN32)
        # Wine reads the density from the prefix's registry when a program
        # starts: one density after the other, each set back to 96 after its
        # run.
        set(desktop "HKCU\\Control Panel\\Desktop")
        set(set_dpi ${CMAKE_CROSSCOMPILING_EMULATOR} reg add ${desktop} /v LogPixels /t REG_DWORD)
        set(lock RESOURCE_LOCK LogPixels)
        bq_add_test(dpi_${dpi} LABELS ${label} PROPERTIES FIXTURES_SETUP dpi${dpi} ${after}
          ${BQ_UNDER_WINE} ${lock} COMMAND ${set_dpi} /d ${dpi} /f)
        bq_add_test(${test} LABELS ${label} ENVIRONMENT BQ_TEST_DPI=${dpi} PROPERTIES FIXTURES_REQUIRED dpi${dpi}
          ${lock} COMMAND ${program} ${filter})
        bq_add_test(dpi_96_after_${dpi} LABELS ${label} PROPERTIES FIXTURES_CLEANUP dpi${dpi} ${BQ_UNDER_WINE}
          ${lock} COMMAND ${set_dpi} /d 96 /f)
        set(after DEPENDS dpi_96_after_${dpi})
      else()
        bq_add_test(${test} LABELS ${label}
          ENVIRONMENT QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/screen-${dpi}dpi.json
          BQ_TEST_DPI=${dpi} COMMAND ${program} ${filter})
      endif()
    endforeach()
    if(arg_TWO_DENSITIES AND NOT WIN32 AND NOT EMSCRIPTEN)
      bq_add_test(${arg_NAME}_two_densities LABELS ${label}
        ENVIRONMENT QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/screen-two-densities.json
        COMMAND ${program} --gtest_filter=${arg_TWO_DENSITIES})
    endif()
  endif()

  if(arg_FONTS AND NOT WIN32)
    set(densities 96 ${BQ_TEST_DENSITIES})
    set(scales 1 ${BQ_TEST_WEB_SCALES})
    foreach(family IN LISTS BQ_TEST_FONTS)
      bq_font_config("${family}" font)
      foreach(dpi scale IN ZIP_LISTS densities scales)
        set(test ${arg_NAME}_font_${font})
        set(filter --gtest_filter=${arg_FONTS})
        set(screen "")
        if(NOT dpi EQUAL 96)
          string(APPEND test _${dpi}dpi)
          set(filter --gtest_filter=${arg_DENSITIES})
          set(screen :configfile=${CMAKE_CURRENT_SOURCE_DIR}/screen-${dpi}dpi.json)
        endif()
        if(EMSCRIPTEN)
          bq_add_test(${test} LABELS ${label} fonts ENVIRONMENT FONTCONFIG_FILE=${font_FILE} PROPERTIES ${properties}
            COMMAND ${BQ_PAGE_SUITE} --scale ${scale} --env BQ_TEST_DPI=${dpi} $<TARGET_FILE:${target}> ${filter})
        else()
          bq_add_test(${test} LABELS ${label} fonts
            ENVIRONMENT QT_QPA_PLATFORM=offscreen${screen} BQ_TEST_DPI=${dpi} FONTCONFIG_FILE=${font_FILE}
            PROPERTIES ${properties} COMMAND ${program} ${filter})
        endif()
      endforeach()
    endforeach()
  endif()
endfunction()

# bq_page_test(NAME SCRIPT file.py [ENGINES engine...] [ARGS arguments...]
#              [FONTS [arguments...]])
#
# Runs the Python script of the folder with the built page and ARGS, labelled
# e2e, alone (its font runs beside others), and skipped where its browser is
# missing:
# - ENGINES: once in each engine (chromium, webkit, firefox), NAME_ENGINE,
#   labelled with the engine and given it before the page; without, NAME
#   runs in the one browser the script drives.
# - FONTS: with each of BQ_TEST_FONTS as the only font, NAME_font_FAMILY
#   (labelled fonts) runs it again, with these arguments after ARGS: the
#   cases a font can break.
function(bq_page_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SCRIPT" "ENGINES;ARGS;FONTS")
  get_filename_component(script ${arg_SCRIPT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(page $<TARGET_FILE:brenvik-quilmera>)
  set(tests ${name})
  if(arg_ENGINES)
    list(TRANSFORM arg_ENGINES PREPEND ${name}_ OUTPUT_VARIABLE tests)
  endif()
  foreach(test engine IN ZIP_LISTS tests arg_ENGINES)
    bq_add_test(${test} LABELS e2e ${engine} PROPERTIES ${BQ_IN_BROWSER} RUN_SERIAL TRUE
      COMMAND ${BQ_PYTHON} ${script} ${engine} ${page} ${arg_ARGS})
    if(arg_FONTS OR FONTS IN_LIST arg_KEYWORDS_MISSING_VALUES)
      foreach(family IN LISTS BQ_TEST_FONTS)
        bq_font_config("${family}" font)
        bq_add_test(${test}_font_${font} LABELS e2e ${engine} fonts ENVIRONMENT FONTCONFIG_FILE=${font_FILE}
          PROPERTIES ${BQ_IN_BROWSER} COMMAND ${BQ_PYTHON} ${script} ${engine} ${page} ${arg_ARGS} ${arg_FONTS})
      endforeach()
    endif()
  endforeach()
endfunction()

# bq_script_test(NAME SCRIPT file.sh LABEL label [ARGS arguments...]
#                [ENVIRONMENT variables...] [PROPERTIES properties...])
#
# Runs bash with the script (of the folder, or by its path) and ARGS. The
# script brings its own display or session, counts its checks with
# tests/check.sh and ends with its finish_checks; where what it needs is
# missing here it says why and ends with 77, skipped.
function(bq_script_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SCRIPT;LABEL" "ARGS;ENVIRONMENT;PROPERTIES")
  get_filename_component(script ${arg_SCRIPT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  bq_add_test(${name} LABELS ${arg_LABEL} ENVIRONMENT ${arg_ENVIRONMENT}
    PROPERTIES SKIP_RETURN_CODE 77 ${arg_PROPERTIES} COMMAND bash ${script} ${arg_ARGS})
endfunction()

# Every test has a time limit, whatever else runs on the machine: a default
# for those that set no TIMEOUT, read by a ctest started in DIR or any folder
# below it.
function(bq_test_timeout dir seconds)
  get_property(binary_dir DIRECTORY ${dir} PROPERTY BINARY_DIR)
  file(WRITE ${binary_dir}/DartConfiguration.tcl "TimeOut: ${seconds}\n")
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    bq_test_timeout(${subdirectory} ${seconds})
  endforeach()
endfunction()
