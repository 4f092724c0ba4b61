# The layers, enforced by the include paths. Each layer's folder is reached only through an include
# root of its own (a folder in the build tree that holds just a link to it), and every target gets
# the root of the layer it sits in as a public include folder. A target therefore sees its own layer
# and the layers it links (engine sees engine; game sees game and engine; a platform library sees
# platform, engine and, where it links the game, the game; app sees what it links), and an include
# of a layer it does not link fails to compile. Tests, benchmarks and fuzz targets see every layer.
# A target whose layer is not its folder's (or that sits in two) says so in its RINGPOUR_LAYER
# property. A project of its own over the same sources (the browser build) sets RINGPOUR_SOURCE_ROOT
# to the repository's top folder before including this file, and names every target's layer.

set(RINGPOUR_LAYERS engine game platform app)
if(NOT DEFINED RINGPOUR_SOURCE_ROOT)
  set(RINGPOUR_SOURCE_ROOT ${CMAKE_SOURCE_DIR})
endif()

function(ringpour_layer_root layer out)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${RINGPOUR_SOURCE_ROOT}/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The layer a target's folder belongs to: "engine", "game", "platform", "app", or "all" for tests,
# benchmarks and fuzz targets (a tests/, bench/ or fuzz/ folder anywhere); "" outside the layers.
function(ringpour_layer_of dir out)
  file(RELATIVE_PATH rel ${RINGPOUR_SOURCE_ROOT} ${dir})
  set(layer "")
  if(rel MATCHES "(^|/)(tests|bench)(/|$)")
    set(layer all)
  elseif(rel MATCHES "^([a-z]+)(/|$)")
    list(FIND RINGPOUR_LAYERS "${CMAKE_MATCH_1}" found)
    if(found GREATER -1)
      set(layer ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# A library that draws what the engine describes, and must know nothing of the scene it came from (the
# GL renderer), sees the engine through a root of its own that holds every engine folder but
# engine/scene: a header of the scene's, included by it or by an engine header it includes, is not
# found. It takes the engine `engine` for linking only, not its include folders, so whatever else it
# needs of what the engine links (GLM, say) it links itself.
function(ringpour_engine_without_scene target engine)
  set(root ${CMAKE_BINARY_DIR}/layers/engine-without-scene)
  file(MAKE_DIRECTORY ${root}/engine)
  file(GLOB parts LIST_DIRECTORIES true RELATIVE ${RINGPOUR_SOURCE_ROOT}/engine ${RINGPOUR_SOURCE_ROOT}/engine/*)
  foreach(part IN LISTS parts)
    if(IS_DIRECTORY ${RINGPOUR_SOURCE_ROOT}/engine/${part} AND NOT part STREQUAL "scene"
       AND NOT EXISTS ${root}/engine/${part})
      file(CREATE_LINK ${RINGPOUR_SOURCE_ROOT}/engine/${part} ${root}/engine/${part} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  set(scope PUBLIC)
  if(type STREQUAL "OBJECT_LIBRARY")
    set(scope PRIVATE)
  endif()
  target_include_directories(${target} ${scope} ${root})
  target_link_libraries(${target} ${scope} $<LINK_ONLY:${engine}>)
endfunction()

# Gives every target under `dir` the include root of its layer.
function(ringpour_apply_layers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(own ${target} RINGPOUR_LAYER)
    if(own)
      set(layer ${own})
    else()
      ringpour_layer_of(${dir} layer)
    endif()
    if(type STREQUAL "UTILITY" OR "${layer}" STREQUAL "")
      continue()
    endif()
    set(scope PUBLIC)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(scope INTERFACE)
    endif()
    if(layer STREQUAL "all")
      foreach(each IN LISTS RINGPOUR_LAYERS ITEMS tests)
        ringpour_layer_root(${each} root)
        target_include_directories(${target} PRIVATE ${root})
      endforeach()
    else()
      foreach(each IN LISTS layer)
        ringpour_layer_root(${each} root)
        target_include_directories(${target} ${scope} ${root})
      endforeach()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    ringpour_apply_layers(${sub})
  endforeach()
endfunction()

# Proof that the layers hold: for each case a one-line source that includes a header, compiled as a
# file of the given layer would be (with that layer's library linked). The test `layers.<name>`
# builds it and looks at what the compiler said: a wrong-way include must fail for want of the
# header; an include of the layer itself or of one below must build. Each case is one string:
# "name library header build|fail".
function(ringpour_layer_checks)
  foreach(case IN LISTS ARGN)
    string(REGEX REPLACE " +" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 library)
    list(GET fields 2 header)
    list(GET fields 3 must)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/layercheck/${name}.cpp)
    file(WRITE ${source} "#include \"${header}\"\n")
    add_library(layercheck_${name} OBJECT EXCLUDE_FROM_ALL ${source})
    target_link_libraries(layercheck_${name} PRIVATE ${library})
    add_test(NAME layers.${name}
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layercheck_${name})
    string(REPLACE "." "\\." quoted "${header}")
    if(must STREQUAL "fail")
      # (GCC's words, then clang's.)
      set_tests_properties(layers.${name} PROPERTIES
                           PASS_REGULAR_EXPRESSION "${quoted}: No such file or directory;'${quoted}' file not found")
    endif()
    # One build at a time in the build tree.
    set_tests_properties(layers.${name} PROPERTIES RESOURCE_LOCK build_tree)
  endforeach()
endfunction()
