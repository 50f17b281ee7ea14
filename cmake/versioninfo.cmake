# tarnw_version_resource(target "File description" "OriginalName.exe")
# Generates the VERSIONINFO resource of a program from the project version.
function(tarnw_version_resource target description original)
  set(TARNW_FILE_DESCRIPTION "${description}")
  set(TARNW_ORIGINAL_FILENAME "${original}")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/versioninfo.rc.in ${out} @ONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()
