# Every test, and every step that starts or stops a stand-in server, is registered with
# hvn_add_test:
#
#   hvn_add_test(name
#       GTEST | QTEST | COMMAND command [argument...]
#       [SOURCES file...] [LINKS target...] [DEPENDS target...] [DEFINITIONS NAME=value...]
#       [SERVERS posserver|dashboard...]  stand-in servers the test talks to: their fixtures,
#                                         their locks and the environment that finds them
#       [ENVIRONMENT VAR=value...] [TIMEOUT seconds] [SKIP_RETURN_CODE code]
#       [LOCALES locale...]               GTEST: one run per locale, tests named "<locale>.<test>"
#       [WHOLE]                           GTEST: one CTest entry for the program
#       [STARTS fixture | STOPS fixture]  the step that starts or stops a fixture's server
#       [OWN_NETWORK])                    runs inside network namespaces of its own
#
# GTEST builds SOURCES into a GoogleTest program (with GoogleTest's main unless the sources
# bring one) and registers each of its tests; QTEST builds a Qt Test program and runs it
# offscreen; COMMAND runs a script or tool. Every test finds HVN_DISCOVERY_TARGET pointing at
# loopback (HVN_TEST_DISCOVERY_TARGET), so nothing a test starts can broadcast from this
# computer; tests that talk to a responder set their own, and only an OWN_NETWORK test, which
# broadcasts inside namespaces it made, goes without it (and is labelled "own_network").
set(HVN_TEST_DISCOVERY_TARGET "127.0.0.1:9" CACHE STRING
    "Where discovery requests of the tests go unless a test sets its own (loopback only)")
if(NOT HVN_TEST_DISCOVERY_TARGET MATCHES "^127\\.[0-9]+\\.[0-9]+\\.[0-9]+(:[0-9]+)?$")
    message(FATAL_ERROR "HVN_TEST_DISCOVERY_TARGET must be a loopback address")
endif()

# Properties as bracket-quoted arguments of set_tests_properties, so that list values (several
# variables, fixtures, locks) stay whole.
function(hvn_test_property_arguments out)
    set(text)
    while(ARGN)
        list(POP_FRONT ARGN property value)
        string(REPLACE "|" ";" value "${value}")
        string(APPEND text " ${property} [==[${value}]==]")
    endwhile()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(hvn_add_test name)
    cmake_parse_arguments(ARG "GTEST;QTEST;WHOLE;OWN_NETWORK" "TIMEOUT;SKIP_RETURN_CODE;STARTS;STOPS"
        "COMMAND;SOURCES;LINKS;DEPENDS;DEFINITIONS;SERVERS;ENVIRONMENT;LOCALES" ${ARGN})

    set(environment QT_QPA_PLATFORM=offscreen ${ARG_ENVIRONMENT})
    set(properties)
    if(ARG_OWN_NETWORK)
        list(APPEND properties LABELS own_network)
    else()
        list(APPEND environment "HVN_DISCOVERY_TARGET=${HVN_TEST_DISCOVERY_TARGET}")
    endif()
    set(fixtures)
    set(locks)
    foreach(server IN LISTS ARG_SERVERS)
        if(server STREQUAL "posserver")
            list(APPEND fixtures posserver)
            list(APPEND locks posserver)
            list(APPEND environment "HVN_TEST_PG_PORT=${HVN_TEST_PG_PORT}")
        elseif(server STREQUAL "dashboard")
            list(APPEND fixtures dashboard)
            list(APPEND locks dashboard_service)
            list(APPEND environment ${HVN_DASHBOARD_TEST_ENVIRONMENT})
        else()
            message(FATAL_ERROR "hvn_add_test(${name}): unknown server \"${server}\"")
        endif()
    endforeach()
    if(fixtures)
        list(JOIN fixtures "|" fixtures)
        list(JOIN locks "|" locks)
        list(APPEND properties FIXTURES_REQUIRED "${fixtures}" RESOURCE_LOCK "${locks}")
    endif()
    foreach(option TIMEOUT SKIP_RETURN_CODE)
        if(DEFINED ARG_${option})
            list(APPEND properties ${option} ${ARG_${option}})
        endif()
    endforeach()
    if(ARG_STARTS)
        list(APPEND properties FIXTURES_SETUP ${ARG_STARTS})
    endif()
    if(ARG_STOPS)
        list(APPEND properties FIXTURES_CLEANUP ${ARG_STOPS})
    endif()

    if(ARG_GTEST OR ARG_QTEST)
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_LINKS})
        target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
        hvn_strict_warnings(${name})
    endif()
    if(ARG_DEPENDS)
        add_dependencies(${name} ${ARG_DEPENDS})
    endif()
    if(ARG_GTEST)
        target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
    elseif(ARG_QTEST)
        target_link_libraries(${name} PRIVATE Qt6::Test hvn_test_fixtures)
    endif()

    if(ARG_GTEST AND NOT ARG_WHOLE)
        # gtest_discover_tests splits list-valued properties, so a script that CTest runs
        # after the tests are listed sets them.
        set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
        file(WRITE ${script} "")
        if(NOT ARG_LOCALES)
            set(ARG_LOCALES "-")
        endif()
        foreach(locale IN LISTS ARG_LOCALES)
            set(run_environment ${environment})
            set(prefix "")
            if(locale STREQUAL "-")
                set(list_name ${name}_TESTS)
            else()
                string(MAKE_C_IDENTIFIER "${name}_${locale}_TESTS" list_name)
                string(REGEX REPLACE "\\..*$" "." prefix "${locale}")
                list(APPEND run_environment "LC_ALL=${locale}")
            endif()
            # Tests are named by their cases (see tests/fixtures/CaseName.h), not by the
            # printed parameter, which may hold raw bytes and addresses.
            gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${list_name}
                TEST_PREFIX "${prefix}" NO_PRETTY_VALUES)
            list(JOIN run_environment "|" run_environment)
            hvn_test_property_arguments(arguments ${properties} ENVIRONMENT "${run_environment}")
            file(APPEND ${script}
                "if(${list_name})\n"
                "  set_tests_properties(\${${list_name}} PROPERTIES${arguments})\n"
                "endif()\n")
        endforeach()
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
        return()
    endif()

    if(ARG_GTEST OR ARG_QTEST)
        add_test(NAME ${name} COMMAND ${name})
    else()
        add_test(NAME ${name} COMMAND ${ARG_COMMAND})
    endif()
    list(JOIN environment "|" environment)
    hvn_test_property_arguments(arguments ${properties} ENVIRONMENT "${environment}")
    cmake_language(EVAL CODE "set_tests_properties(${name} PROPERTIES${arguments})")
endfunction()

# A libFuzzer harness (a source defining LLVMFuzzerTestOneInput) and its seed corpus:
#   hvn_add_fuzz_harness(name SOURCE file LINKS target... CORPUS folder)
# Every build replays the corpus through the harness in the test "replay_<name>"; with
# HVN_FUZZ (clang) the fuzzer "fuzz_<name>" is built too, for scripts/fuzz to run.
function(hvn_add_fuzz_harness name)
    cmake_parse_arguments(ARG "" "SOURCE;CORPUS" "LINKS" ${ARGN})
    add_executable(replay_${name} ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/tests/support/FuzzReplay.cpp)
    target_link_libraries(replay_${name} PRIVATE ${ARG_LINKS})
    hvn_strict_warnings(replay_${name})
    hvn_add_test(replay_${name} COMMAND replay_${name} ${ARG_CORPUS})
    if(HVN_FUZZ)
        add_executable(fuzz_${name} ${ARG_SOURCE})
        target_link_libraries(fuzz_${name} PRIVATE ${ARG_LINKS})
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        set_target_properties(fuzz_${name} PROPERTIES
            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
        hvn_strict_warnings(fuzz_${name})
        if(NOT TARGET hvn_fuzzers)
            add_custom_target(hvn_fuzzers)
        endif()
        add_dependencies(hvn_fuzzers fuzz_${name})
        file(APPEND ${CMAKE_BINARY_DIR}/fuzzers.txt "fuzz_${name} ${ARG_CORPUS}\n")
    endif()
endfunction()
