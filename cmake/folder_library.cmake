# One static library per folder of src/, made of the folder's own .cpp files.
# A folder that has no sources yet becomes an interface library, so that the
# libraries that use it link the same way either way.
function(ls_folder_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    ls_folder_includes(${name} PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    ls_folder_includes(${name} INTERFACE)
  endif()
endfunction()

# ls_folder_includes(TARGET SCOPE [FOLDER]): TARGET sees the headers of one
# folder of src/ (the current one unless FOLDER is given) by that folder's
# path, #include "platform/engine.h", and hands them on to what links it
# (SCOPE PUBLIC or INTERFACE). The include directory is the target's own
# (build/include/TARGET), holding links to the folder's headers and nothing
# else, not even the folders below it: a library that includes a folder whose
# library it does not link fails to compile.
function(ls_folder_includes target scope)
  if(ARGC GREATER 2)
    set(folder ${ARGV2})
  else()
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  foreach(header ${headers})
    get_filename_component(file ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${file} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
