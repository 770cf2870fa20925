# Bakes content/ (and the test-only scenes of tests/scenes/) into ${MP_DATA_DIR}, one rule a
# source, so Ninja redoes only what changed, in parallel.
#   .../pictures/<set>.svg        -> data/pictures/<set>.png + .sheet (pictures "<set>#<group>")
#   .../templates/<path>.yaml     -> data/templates/<path>.yaml
#   .../scenes/<name>.yaml        -> data/scenes/<name>.yaml
#   .../rigs/<name>.yaml          -> data/rigs/<name>.yaml
set(MP_DATA_DIR ${PROJECT_BINARY_DIR}/data)
set(baked)

function(mp_data_path source out_var)
  # The innermost folder named after a kind decides where the file goes.
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source})
  if(rel MATCHES "^(.*/)?(pictures|templates|scenes|rigs)/([^/].*)$")
    set(${out_var} "${CMAKE_MATCH_2}/${CMAKE_MATCH_3}" PARENT_SCOPE)
  else()
    set(${out_var} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE content_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/content/*.svg ${PROJECT_SOURCE_DIR}/content/*.yaml
  ${PROJECT_SOURCE_DIR}/tests/scenes/*.svg ${PROJECT_SOURCE_DIR}/tests/scenes/*.yaml)

foreach(source ${content_sources})
  mp_data_path(${source} rel)
  if(rel STREQUAL "")
    continue()
  endif()
  if(source MATCHES "\\.svg$")
    string(REGEX REPLACE "\\.svg$" "" base "${MP_DATA_DIR}/${rel}")
    get_filename_component(dir ${base} DIRECTORY)
    add_custom_command(OUTPUT ${base}.sheet
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND bake pictures ${source} ${base}
      DEPENDS ${source} bake
      COMMENT "Baking ${rel}" VERBATIM)
    list(APPEND baked ${base}.sheet)
  else()
    add_custom_command(OUTPUT ${MP_DATA_DIR}/${rel}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${MP_DATA_DIR}/${rel}
      DEPENDS ${source} VERBATIM)
    list(APPEND baked ${MP_DATA_DIR}/${rel})
  endif()
endforeach()


# The fonts travel with the data, so the game needs nothing installed to show its words.
foreach(font andika/Andika-Regular.ttf andika/Andika-Bold.ttf leckerli-one/LeckerliOne-Regular.ttf)
  get_filename_component(name ${font} NAME)
  add_custom_command(OUTPUT ${MP_DATA_DIR}/fonts/${name}
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/fonts/truetype/${font} ${MP_DATA_DIR}/fonts/${name}
    DEPENDS /usr/share/fonts/truetype/${font} VERBATIM)
  list(APPEND baked ${MP_DATA_DIR}/fonts/${name})
endforeach()
add_custom_target(content ALL DEPENDS ${baked})
