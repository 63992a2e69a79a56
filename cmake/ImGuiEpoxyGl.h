// Put in front of the ImGui OpenGL3 backend: GL calls go through libepoxy (which works with
// the GL ES 3 context SDL makes on EGL), the system GLES3 header is skipped, and desktop-only
// polygon modes stay off.
#pragma once
#include <epoxy/gl.h>
#undef GL_POLYGON_MODE
#define __gles2_gl3_h_ 1
