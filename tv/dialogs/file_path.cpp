/*
 * Builds and takes apart paths as text, with '/' as the separator. AbsolutePath joins a relative
 * path to its base and leaves dots and extra slashes to NormalizePath, whose result PathChain also
 * cuts into ancestors. Only CurrentDirectory and IsDirectory ask the system; the others work
 * without checking that a path exists.
 */
#include "tv/dialogs/file_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::string CurrentDirectory() {
    std::string buf(256, '\0');
    for (;;) {
        if (getcwd(buf.data(), buf.size()) != nullptr) {
            buf.resize(buf.find('\0'));
            return buf;
        }
        // ERANGE means the buffer was too small, so 256 bytes become 512 and so on. Any other
        // error would come back at every size, so it ends the loop.
        if (errno != ERANGE) return "/";
        buf.resize(buf.size() * 2);
    }
}

std::string NormalizePath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t end = path.find('/', i);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(i, end - i);
        // "/a/./b//../c" keeps a and b, drops b at ".." and ends as "/a/c". At the root there is
        // nothing left to drop.
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = end + 1;
    }
    if (parts.empty()) return "/";
    std::string out;
    for (std::string_view part : parts) {
        out += '/';
        out += part;
    }
    return out;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
    std::string out(dir);
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string AbsolutePath(std::string_view base, std::string_view path) {
    if (!path.empty() && path.front() == '/') return NormalizePath(path);
    return NormalizePath(JoinPath(base, path));
}

std::string DirectoryPart(std::string_view path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return "";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string NamePart(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::vector<std::string> PathChain(std::string_view dir) {
    std::string normal = NormalizePath(dir);
    std::vector<std::string> chain{"/"};
    // Starting at 1 skips the root slash, which is already in the chain: "/a/b" is cut at index 2
    // to give "/a".
    for (std::size_t i = 1; i < normal.size(); ++i)
        if (normal[i] == '/') chain.push_back(normal.substr(0, i));
    if (normal != "/") chain.push_back(normal);
    return chain;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
