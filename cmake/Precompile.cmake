# Precompiled headers: the standard, JSON and engine core headers that most sources include
# (counted from the build's dependency files). Each large target precompiles its own, since a
# precompiled header only serves sources compiled with the same flags.
set(SQUELBO_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <limits> <memory> <optional> <string>
  <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp>
  <engine/core/Component.h> <engine/core/Log.h> <engine/core/Object.h> <engine/core/World.h>)

# Test suites add GoogleTest, GoogleMock and the headless harness.
set(SQUELBO_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> <engine/test/Harness.h>)

function(squelbo_precompile target)
  if(SQUELBO_PCH)
    target_precompile_headers(${target} PRIVATE ${SQUELBO_PCH_HEADERS} ${ARGN})
  endif()
endfunction()
