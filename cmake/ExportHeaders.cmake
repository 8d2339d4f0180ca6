# export_headers(TARGET SCOPE PATH DIR [HEADER...]): a target's headers under their
# include path PATH and nothing beside them. A folder of links in the build tree holds
# DIR (or only the named headers of DIR) as PATH, and is the target's include folder,
# so an include of another library's header fails unless the target links that library.
function(export_headers target scope path dir)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include/${target})
  set(link ${root}/${path})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(ARGN)
    file(MAKE_DIRECTORY ${link})
    foreach(header IN LISTS ARGN)
      file(CREATE_LINK ${dir}/${header} ${link}/${header} SYMBOLIC)
    endforeach()
  elseif(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${dir} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()
