# Arrows point one way: app -> content -> game -> engine. Every build checks the includes of
# each layer, so a wrong include fails the build before anything compiles.
file(GLOB_RECURSE QM_LAYER_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/layers.stamp
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DSTAMP=${CMAKE_BINARY_DIR}/layers.stamp
          -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
  DEPENDS ${QM_LAYER_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking layer includes")
add_custom_target(qm_layers DEPENDS ${CMAKE_BINARY_DIR}/layers.stamp)
