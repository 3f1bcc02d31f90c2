# The throwaway point-of-sale server for tests that need one. The ctest fixture
# "posserver" starts it once (schema, roles and three days of sample data) and stops it
# at the end. A test declares its need with
#     hvn_posserver_properties(props)
#     hvn_add_gtest(name SOURCES ... LINKS ... hvn_test_posserver PROPERTIES ${props})
# and then finds the server at 127.0.0.1, port HVN_TEST_PG_PORT (tests/support/
# PosServerTestSupport.h reads it and makes scratch databases with known data).
set(HVN_TEST_PG_PORT 22107 CACHE STRING "Port of the point-of-sale server the tests start")
set(HVN_TEST_PG_HOST 127.0.0.1)
set(HVN_TEST_PG_DIR ${CMAKE_BINARY_DIR}/posserver)
set(HVN_POSSERVER ${PROJECT_SOURCE_DIR}/tools/posserver/posserver)

add_test(NAME posserver_start
    COMMAND ${HVN_POSSERVER} start ${HVN_TEST_PG_DIR} --port ${HVN_TEST_PG_PORT} --days 3 --seed 7)
set_tests_properties(posserver_start PROPERTIES FIXTURES_SETUP posserver TIMEOUT 180)
add_test(NAME posserver_stop COMMAND ${HVN_POSSERVER} stop ${HVN_TEST_PG_DIR})
set_tests_properties(posserver_stop PROPERTIES FIXTURES_CLEANUP posserver)

# Test properties that require the running server and pass its port in HVN_TEST_PG_PORT
# (its host is always 127.0.0.1; HVN_TEST_PG_HOST may say so). Only one environment
# entry survives gtest_discover_tests, so the rest is compiled into hvn_test_posserver.
function(hvn_posserver_properties var)
    set(${var}
        FIXTURES_REQUIRED posserver
        RESOURCE_LOCK posserver
        ENVIRONMENT "HVN_TEST_PG_PORT=${HVN_TEST_PG_PORT}"
        PARENT_SCOPE)
endfunction()
