/*
 * Builds a linked GL program from two GLSL stage sources and records its active uniforms. Create
 * compiles both stages behind the version header, links them and reads the uniform list once;
 * Location then searches that list without asking GL again. Create and Use need the program's
 * context current, while the destructor tests for it.
 */
#include "engine/Render/Shader.h"

#include "engine/Core/Log.h"
#include "engine/Render/ContentPrint.h"
#include "engine/Render/Window.h"

#include <epoxy/gl.h>

namespace ds {

namespace {

// Asks the current context which GLSL dialect it speaks. ES fragment shaders have no default float
// precision, so the header sets one and the sources need not.
const char* VersionHeader() {
    return epoxy_is_desktop_gl()
               ? "#version 330 core\n"
               : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
    // The joined string is null-terminated, which the null length argument of glShaderSource
    // requires; a string_view alone does not promise that.
    const std::string text = std::string(VersionHeader()) + std::string(source);
    const char* ptr = text.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("Shader '{}' ({}) does not compile: {}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<Shader> Shader::Create(std::string_view name, std::string_view vertexSource,
                                       std::string_view fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one run logs the errors of both. The stage
    // that did compile is released here.
    if (vs == 0 || fs == 0) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, a deleted shader is only marked; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("Shader '{}' does not link: {}", name, log);
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<Shader> shader(new Shader());
    shader->name_ = std::string(name);
    shader->vertexSource_ = std::string(vertexSource);
    shader->program_ = program;
    shader->serial_ = ContentPrint::NewSerial();
    shader->context_ = Window::CurrentContext();
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type,
                           buffer);
        std::string uniformName(buffer, static_cast<std::size_t>(length));
        // GL reports an array by its first element: "u_Tex[0]" with size 8 is stored as "u_Tex"
        // with size 8.
        if (auto bracket = uniformName.find('['); bracket != std::string::npos) {
            uniformName.resize(bracket);
        }
        GLint location = glGetUniformLocation(program, buffer);
        shader->uniforms_.push_back({uniformName, type, location, size});
    }
    return shader;
}

Shader::~Shader() {
    // A program number has meaning only in its own context; in another one it could name a
    // different program.
    if (program_ != 0 && Window::IsCurrentContext(context_))
        glDeleteProgram(program_);
}

void Shader::Use() const {
    glUseProgram(program_);
}

int Shader::Location(std::string_view uniform) const {
    for (const ShaderUniform& u : uniforms_) {
        if (u.name == uniform)
            return u.location;
    }
    return -1;
}

}  // namespace ds
