# Test programs and their tests, written the same way for the Qt, Windows and
# web builds: bq_test below.

# Under Wine a test needs a prefix that maps the "A" functions with code page
# 1252: the tests' properties for that precondition (tests/windows).
# GoogleTest's tests are listed by running them: under qemu-i386 a 32-bit
# program takes seconds to start, and a minute or more on a busy machine.
if(WIN32)
  set(BQ_UNDER_WINE FIXTURES_REQUIRED wine_prefix)
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_TIMEOUT 300)
endif()

# What runs a page's test program in headless Chromium, sending it the
# browser's input.
set(BQ_PAGE_SUITE /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/web/suite.py)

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

# bq_test(TARGET SOURCES files... [LINKS libraries...] [INCLUDES dirs...]
#         [DEFINES definitions...] LABEL label
#         [DISCOVER] [NAME test [ARGS arguments...]] [PAGE]
#         [DENSITIES filter [TWO_DENSITIES filter]] [FONTS filter]
#         [SCRIPT test script arguments...] [PROPERTIES properties...])
#
# Builds the test program TARGET and adds its tests, labelled LABEL:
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
# - SCRIPT: a test that runs bash with the folder's script and the arguments,
#   and brings its own display or Wine session.
# - PROPERTIES: for its cases, the test that runs it whole and the SCRIPT.
function(bq_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DISCOVER;PAGE" "LABEL;NAME;DENSITIES;TWO_DENSITIES;FONTS"
    "SOURCES;LINKS;INCLUDES;DEFINES;ARGS;SCRIPT;PROPERTIES")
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
    list(APPEND properties TIMEOUT 300 SKIP_RETURN_CODE 77)
  endif()

  if(arg_DISCOVER AND NOT (EMSCRIPTEN AND arg_PAGE))
    # Named after the program, shift_test's cases shift.Case.name, so that
    # ctest -R finds a suite by the name its files carry.
    string(REGEX REPLACE "_test$" "" suite_name ${target})
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_PREFIX ${suite_name}.
      PROPERTIES LABELS ${label} ${properties})
  elseif(arg_NAME)
    add_test(NAME ${arg_NAME} COMMAND ${program} ${arg_ARGS} ${filter})
    set_tests_properties(${arg_NAME} PROPERTIES LABELS ${label} ${properties})
    if(NOT WIN32 AND NOT EMSCRIPTEN)
      set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    endif()
  endif()

  if(arg_DENSITIES)
    set(filter --gtest_filter=${arg_DENSITIES})
    set(previous "")
    foreach(dpi scale IN ZIP_LISTS BQ_TEST_DENSITIES BQ_TEST_WEB_SCALES)
      set(test ${arg_NAME}_${dpi}dpi)
      if(EMSCRIPTEN)
        add_test(NAME ${test} COMMAND ${BQ_PAGE_SUITE} --scale ${scale} --env BQ_TEST_DPI=${dpi} $<TARGET_FILE:${target}> ${filter})
        set_tests_properties(${test} PROPERTIES LABELS ${label} ${properties})
      elseif(WIN32)
        # Wine reads the density from the prefix's registry when a program
        # starts: one density after the other, each set back to 96 after its
        # run.
        set(desktop "HKCU\\Control Panel\\Desktop")
        set(set_dpi ${CMAKE_CROSSCOMPILING_EMULATOR} reg add ${desktop} /v LogPixels /t REG_DWORD)
        add_test(NAME dpi_${dpi} COMMAND ${set_dpi} /d ${dpi} /f)
        add_test(NAME ${test} COMMAND ${program} ${filter})
        add_test(NAME dpi_96_after_${dpi} COMMAND ${set_dpi} /d 96 /f)
        set_tests_properties(dpi_${dpi} PROPERTIES FIXTURES_SETUP dpi${dpi} DEPENDS "${previous}" ${BQ_UNDER_WINE})
        set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED dpi${dpi} ENVIRONMENT BQ_TEST_DPI=${dpi})
        set_tests_properties(dpi_96_after_${dpi} PROPERTIES FIXTURES_CLEANUP dpi${dpi} ${BQ_UNDER_WINE})
        set_tests_properties(dpi_${dpi} ${test} dpi_96_after_${dpi} PROPERTIES LABELS ${label} RESOURCE_LOCK LogPixels)
        set(previous dpi_96_after_${dpi})
      else()
        add_test(NAME ${test} COMMAND ${program} ${filter})
        set_tests_properties(${test} PROPERTIES LABELS ${label} ENVIRONMENT
          "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/screen-${dpi}dpi.json;BQ_TEST_DPI=${dpi}")
      endif()
    endforeach()
    if(arg_TWO_DENSITIES AND NOT WIN32 AND NOT EMSCRIPTEN)
      set(test ${arg_NAME}_two_densities)
      add_test(NAME ${test} COMMAND ${program} --gtest_filter=${arg_TWO_DENSITIES})
      set_tests_properties(${test} PROPERTIES LABELS ${label} ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/screen-two-densities.json")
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
          add_test(NAME ${test} COMMAND ${BQ_PAGE_SUITE} --scale ${scale} --env BQ_TEST_DPI=${dpi} $<TARGET_FILE:${target}> ${filter})
          set_tests_properties(${test} PROPERTIES ENVIRONMENT FONTCONFIG_FILE=${font_FILE})
        else()
          add_test(NAME ${test} COMMAND ${program} ${filter})
          set_tests_properties(${test} PROPERTIES ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen${screen};BQ_TEST_DPI=${dpi};FONTCONFIG_FILE=${font_FILE}")
        endif()
        set_tests_properties(${test} PROPERTIES LABELS "${label};fonts" ${properties})
      endforeach()
    endforeach()
  endif()

  if(arg_SCRIPT)
    list(POP_FRONT arg_SCRIPT test script)
    add_test(NAME ${test} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${arg_SCRIPT})
    set_tests_properties(${test} PROPERTIES LABELS ${label} ${arg_PROPERTIES})
  endif()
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
