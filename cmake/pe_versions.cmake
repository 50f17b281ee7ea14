# tarnw_pe_versions(major minor [target]): the operating-system and subsystem versions
# written into the PE header, for the directory's programs or for one target.
function(tarnw_pe_versions major minor)
  set(flags "LINKER:--major-os-version,${major},--minor-os-version,${minor}"
            "LINKER:--major-subsystem-version,${major},--minor-subsystem-version,${minor}")
  if(ARGC GREATER 2)
    target_link_options(${ARGV2} PRIVATE ${flags})
  else()
    add_link_options(${flags})
  endif()
endfunction()
