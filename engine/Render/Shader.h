#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ds {

// One active uniform of a linked program, with its array suffix removed.
struct ShaderUniform {
    std::string name;
    unsigned type = 0;  // GL type enum (GL_FLOAT_VEC4, GL_SAMPLER_2D, ...)
    int location = -1;
    int size = 1;
};

// A linked GLSL program. Sources are written without a #version line: the header for the
// current context (GLSL ES 3.00, or 3.30 core on desktop GL) is put in front.
class Shader {
public:
    // Compiles and links; logs the compiler's messages and returns null on failure.
    static std::unique_ptr<Shader> Create(std::string_view name, std::string_view vertexSource,
                                          std::string_view fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const;
    // Location of a uniform, -1 if the program does not use it.
    int Location(std::string_view uniform) const;
    const std::vector<ShaderUniform>& Uniforms() const { return uniforms_; }
    const std::string& Name() const { return name_; }
    // The vertex stage it was made from (without the header).
    const std::string& VertexSource() const { return vertexSource_; }
    unsigned Program() const { return program_; }
    // Never shared with another program made in the process.
    std::uint64_t Serial() const { return serial_; }

private:
    Shader() = default;

    std::string name_;
    std::string vertexSource_;
    unsigned program_ = 0;
    std::uint64_t serial_ = 0;
    // The context the program belongs to (Window::CurrentContext when made).
    unsigned context_ = 0;
    std::vector<ShaderUniform> uniforms_;
};

}  // namespace ds
