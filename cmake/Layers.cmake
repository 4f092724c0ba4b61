# The layers, enforced by the include paths. Each layer's folder is reached only through an include
# root of its own (a folder in the build tree that holds just a link to it), and every target gets
# the root of the layer it sits in as a public include folder. A target therefore sees its own layer
# and the layers it links (engine sees engine; game sees game and engine; a platform library sees
# platform, engine and, where it links the game, the game; app sees what it links), and an include
# of a layer it does not link fails to compile. Tests, benchmarks and fuzz targets see every layer.
# A target whose layer is not its folder's (or that sits in two) says so in its RINGPOUR_LAYER
# property.

set(RINGPOUR_LAYERS engine game platform app)

function(ringpour_layer_root layer out)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The layer a target's folder belongs to: "engine", "game", "platform", "app", or "all" for tests,
# benchmarks and fuzz targets (a tests/, bench/ or fuzz/ folder anywhere); "" outside the layers.
function(ringpour_layer_of dir out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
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
