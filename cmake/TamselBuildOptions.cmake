# Warnings and sanitizers for the project's own targets only: imported and third-party code keeps
# its own flags, and each target gets the same options wherever it is defined.
option(TAMSEL_WERROR "Fail the build on any compiler warning" OFF)
option(TAMSEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

function(tamsel_apply_build_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror=switch)
  if(TAMSEL_WERROR)
    # GCC 12 reports -Wrestrict for std::string operations it inlines where no overlap is possible
    # (GCC bug 105329); it stays a warning.
    target_compile_options(${target} PRIVATE -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict>)
  endif()
  if(TAMSEL_SANITIZE)
    # Undefined behaviour stops the test like a memory error instead of printing and going on.
    set(flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(${target} PRIVATE ${flags})
    target_link_options(${target} PRIVATE ${flags})
    # Under ASan GCC 12 reports -Wmaybe-uninitialized inside std::regex's inlined state copies, where
    # every member is set; it stays a warning there, and an error in the build without sanitizers.
    if(TAMSEL_WERROR)
      target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-error=maybe-uninitialized>)
    endif()
  endif()
endfunction()

# Applies the options to every target that compiles code in `directory` and below.
function(tamsel_apply_build_options_below directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      tamsel_apply_build_options(${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    tamsel_apply_build_options_below(${subdirectory})
  endforeach()
endfunction()
