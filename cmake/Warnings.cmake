function(kt350_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Wcast-qual -Wformat=2 -Wimplicit-fallthrough)
  if(KT350_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
