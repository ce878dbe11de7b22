#include "startup.h"

namespace glimra {

int RunStartup(int, char**) { return 0; }

}  // namespace glimra
