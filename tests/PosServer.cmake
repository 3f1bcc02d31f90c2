# The throwaway point-of-sale server for tests that need one. The ctest fixture
# "posserver" starts it once (schema, roles and three days of sample data) and stops it
# at the end. A test declares its need with
#     hvn_add_test(name GTEST SOURCES ... LINKS ... hvn_test_posserver SERVERS posserver)
# and then finds the server at 127.0.0.1, port HVN_TEST_PG_PORT (tests/support/
# PosServerTestSupport.h reads it and makes scratch databases with known data; its host is
# always 127.0.0.1, and the rest is compiled into hvn_test_posserver).
set(HVN_TEST_PG_PORT 22107 CACHE STRING "Port of the point-of-sale server the tests start")
set(HVN_TEST_PG_HOST 127.0.0.1)
set(HVN_TEST_PG_DIR ${CMAKE_BINARY_DIR}/posserver)
set(HVN_POSSERVER ${PROJECT_SOURCE_DIR}/tools/posserver/posserver)

hvn_add_test(posserver_start STARTS posserver TIMEOUT 180
    COMMAND ${HVN_POSSERVER} start ${HVN_TEST_PG_DIR} --port ${HVN_TEST_PG_PORT} --days 3 --seed 7)
hvn_add_test(posserver_stop STOPS posserver COMMAND ${HVN_POSSERVER} stop ${HVN_TEST_PG_DIR})
