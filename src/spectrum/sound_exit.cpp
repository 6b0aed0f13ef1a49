#include "spectrum/sound_exit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace cantovox {

void ExitWithoutSoundTeardown(int status) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace cantovox
