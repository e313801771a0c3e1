# Helpers for the per-layer test folders.
#
#   tarvex_add_layer(NAME <layer> [QT <components>...] [LIBS <targets>...])
#     A static library tarvex_<layer> from every .cpp/.h in the calling folder.
#
#   tarvex_add_gtests(NAME <exe> LIBS <targets>...)
#     One GoogleTest executable from every *_test.cpp in the calling folder,
#     each test registered with ctest.
#
#   tarvex_add_qtests(LIBS <targets>...)
#     One Qt Test executable (and ctest entry) per *_qtest.cpp in the calling folder.
#
# Every test runs on the offscreen platform with its own XDG config folder in
# the build tree, so preferences never touch the user's.

include(GoogleTest)
find_package(GTest REQUIRED)

function(tarvex_add_layer)
  cmake_parse_arguments(ARG "" "NAME" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(tarvex_${ARG_NAME} STATIC ${srcs})
  target_include_directories(tarvex_${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tarvex_${ARG_NAME} PUBLIC ${ARG_LIBS})
endfunction()

set(TARVEX_TEST_ENV
  QT_QPA_PLATFORM=offscreen
  TARVEX_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data
  TARVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}
  TARVEX_BINARY_DIR=${CMAKE_BINARY_DIR}
  XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config)

function(tarvex_add_gtests)
  cmake_parse_arguments(ARG "" "NAME" "LIBS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${ARG_NAME} ${srcs} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock tarvex_test_main)
  # A list does not survive as one ENVIRONMENT value through test discovery:
  # the test main sets the same variables itself (tests/support/gtest_main.cpp).
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600)
endfunction()

function(tarvex_add_qtests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_qtest.cpp)
  foreach(src IN LISTS srcs)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt5::Test tarvex_test_support)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${TARVEX_TEST_ENV}" TIMEOUT 600)
  endforeach()
endfunction()

if(TARVEX_BUILD_TESTS)
  # Helpers shared by GoogleTest and Qt Test executables (fixtures, fakes).
  # The fake HTTP server is cpp-httplib, a compiled library whose flags come from pkg-config.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  add_library(tarvex_test_support STATIC ${CMAKE_SOURCE_DIR}/tests/support/test_support.cpp
              ${CMAKE_SOURCE_DIR}/tests/support/test_support.h
              ${CMAKE_SOURCE_DIR}/tests/support/local_http_server.cpp
              ${CMAKE_SOURCE_DIR}/tests/support/local_http_server.h)
  target_include_directories(tarvex_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/support ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tarvex_test_support PUBLIC Qt5::Widgets Qt5::Network Qt5::Test PRIVATE PkgConfig::CPP_HTTPLIB)
  target_compile_definitions(tarvex_test_support PRIVATE TARVEX_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  # main() for GoogleTest executables: a QApplication exists for tests that
  # need an event loop.
  add_library(tarvex_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/gtest_main.cpp)
  target_link_libraries(tarvex_test_main PUBLIC GTest::gtest tarvex_test_support)
  list(JOIN TARVEX_TEST_ENV "\\n" test_env)
  target_compile_definitions(tarvex_test_main PRIVATE "TARVEX_TEST_ENV=\"${test_env}\"")
endif()
