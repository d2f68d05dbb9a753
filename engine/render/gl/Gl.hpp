// Gl.hpp -- the one include of the GL ES 3 API (WebGL 2 on the web), for the renderer only.
#pragma once

#include <GLES3/gl3.h>
