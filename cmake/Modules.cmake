# A target built eight files to a compile (MINIGOLF_UNITY). Files share one unit, so two
# file-local helpers of one name in a folder clash: give them names of their own.
function(minigolf_unity name)
  if(MINIGOLF_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# Every engine folder is its own static library built from the sources it holds,
# so a folder can be built and tested on its own and its dependencies stay visible.
function(minigolf_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    minigolf_unity(${name})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    # A folder of headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# One test program per folder of tests/, registered with CTest test by test.
# NEEDS_BINARY: the tests run the minigolf program itself.
function(minigolf_tests name dir)
  cmake_parse_arguments(T "NEEDS_BINARY" "LOCK" "DEPS;LABELS;ENVIRONMENT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*_test.cpp" "${dir}/support/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # Which test files stay alone is in tests/CMakeLists.txt.
  minigolf_unity(${name})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE MINIGOLF_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
  if(T_NEEDS_BINARY)
    target_compile_definitions(${name} PRIVATE MINIGOLF_BINARY="$<TARGET_FILE:minigolf>")
    add_dependencies(${name} minigolf)
  endif()
  # LOCK: tests that share one resource (the X display) run one at a time.
  set(lock "")
  if(T_LOCK)
    set(lock RESOURCE_LOCK "${T_LOCK}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "${T_ENVIRONMENT}" ${lock})
endfunction()
