# Read by ctest before it runs anything: every test, and every test listing, is headless and silent unless
# the caller chose drivers.
foreach(variable SDL_VIDEODRIVER SDL_AUDIODRIVER)
  if(NOT DEFINED ENV{${variable}})
    set(ENV{${variable}} dummy)
  endif()
endforeach()
