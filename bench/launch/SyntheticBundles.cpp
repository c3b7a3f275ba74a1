/*
 * Builds each bundle as one string in memory and writes it in a single call, throwing
 * std::runtime_error when the write fails. A plain bundle is a tiny define/require module system
 * followed by numbered factory wrappers, appended until the size is reached. An indexed bundle is
 * a little-endian header, then a table with one offset and length per module, then the startup
 * code, then the module bodies back to back.
 */
#include "SyntheticBundles.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* kRegistration = "host.registerRoot(\"quorvale\", function start(params) {\n"
                                      "  globalThis.startedRootTag = params.rootTag;\n"
                                      "});\n";

// One module's body: a little of everything a real module holds, numbered by `id` so no two
// modules are the same text.
std::string moduleBody(std::uint32_t id) {
    const std::string n = std::to_string(id);
    return "  \"use strict\";\n"
           "  var table = { name: \"module " +
           n + "\", size: " + n +
           ", items: [1, 2, 3, 5, 8, 13] };\n"
           "  function describe(value) { return table.name + \": \" + String(value); }\n"
           "  function sum(list) {\n"
           "    var total = 0;\n"
           "    for (var i = 0; i < list.length; i++) total += list[i];\n"
           "    return total;\n"
           "  }\n"
           "  exports.describe = describe;\n"
           "  exports.total = sum(table.items) + " +
           n +
           ";\n"
           "  exports.label = describe(exports.total).toUpperCase();\n";
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// Lowest byte first.
void appendLittleEndian(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(value >> shift & 0xFF));
}

} // namespace

void SyntheticBundles::writePlain(const std::filesystem::path& file, std::size_t bytes) {
    std::string code = "\"use strict\";\n"
                       "var modules = [];\n"
                       "function define(factory) { modules.push({ factory: factory, exports: {},"
                       " done: false }); }\n"
                       "function require(id) {\n"
                       "  var m = modules[id];\n"
                       "  if (!m.done) { m.done = true; m.factory(m, m.exports, require); }\n"
                       "  return m.exports;\n"
                       "}\n";
    code.reserve(bytes + 1024);
    // The id == 0 test adds at least one module however small the requested size, and the last
    // module may carry the script past the size by one module's length plus the trailer.
    for (std::uint32_t id = 0; code.size() < bytes || id == 0; ++id)
        code += "define(function (module, exports, require) {\n" + moduleBody(id) + "});\n";
    // Requiring a module runs its factory only once; the done flag makes a second require return
    // the saved exports.
    code += "for (var i = 0; i < 10 && i < modules.length; i++) require(i);\n";
    code += kRegistration;
    writeFile(file, code);
}

void SyntheticBundles::writeIndexed(const std::filesystem::path& file, std::uint32_t modules) {
    std::string startup = "\"use strict\";\n"
                          "for (var i = 0; i < 10 && i < " +
                          std::to_string(modules) + "; i++) host.loadModule(i);\n" + kRegistration;
    std::vector<std::string> bodies;
    bodies.reserve(modules);
    for (std::uint32_t id = 0; id < modules; ++id)
        bodies.push_back("(function (exports) {\n" + moduleBody(id) +
                         "  globalThis.loadedModules = (globalThis.loadedModules || 0) + 1;\n"
                         "})({});\n");

    std::string out;
    // The header holds this constant, the module count and the startup length, four bytes each, so
    // the table starts at byte 12 and holds 8 bytes per module.
    appendLittleEndian(out, 0xFB0BD1E5);
    appendLittleEndian(out, modules);
    appendLittleEndian(out, static_cast<std::uint32_t>(startup.size()));
    // Offsets count from the first body, not from the start of the file: bodies of 520 and 530
    // bytes give the entries (0, 520) and (520, 530).
    std::uint32_t offset = 0;
    for (const std::string& body : bodies) {
        appendLittleEndian(out, offset);
        appendLittleEndian(out, static_cast<std::uint32_t>(body.size()));
        offset += static_cast<std::uint32_t>(body.size());
    }
    out += startup;
    for (const std::string& body : bodies)
        out += body;
    writeFile(file, out);
}
