# Builds the API reference: runs Doxygen on the configured Doxyfile and fails, listing them, when
# Doxygen warns (the reference is kept warning-free).
#   cmake -DDOXYGEN=<doxygen> -DDOXYFILE=<Doxyfile> -DOUT=<output directory> -P RunDoxygen.cmake
file(REMOVE_RECURSE ${OUT}/html)
file(REMOVE ${OUT}/warnings.log)
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${DOXYGEN} ${DOXYFILE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "doxygen failed: ${status}")
endif()
file(READ ${OUT}/warnings.log warnings)
if(NOT warnings STREQUAL "")
  message(FATAL_ERROR "Doxygen warnings (${OUT}/warnings.log):\n${warnings}")
endif()
message(STATUS "API reference: ${OUT}/html/index.html")
