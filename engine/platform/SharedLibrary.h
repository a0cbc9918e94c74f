#pragma once
// A shared library opened at run time, for the heavy ones a run may never touch (video
// decoding, desktop notifications, sound, images): linking them would load them and their
// dependencies into every process before main. Desktop only; any thread.
#include <string>
#include <string_view>

namespace engine {

class SharedLibrary {
public:
    /// Opens `soname` (say "libnotify.so.4") and logs under `tag` that it did, or why it
    /// could not (the caller reports what is lost without it). A library once opened stays for the life of the process: the ones this
    /// is for keep threads and callbacks that must not outlive their code.
    static SharedLibrary Open(std::string_view tag, std::string soname);

    bool isOpen() const { return handle_ != nullptr; }
    const std::string& soname() const { return soname_; }
    /// Why the library or the last symbol could not be had; empty when all went well.
    const std::string& error() const { return error_; }

    /// Points `function` at the library's symbol `name`; false (error() set) when absent.
    template <class F>
    bool Bind(F*& function, const char* name) {
        function = reinterpret_cast<F*>(Symbol(name));
        return function != nullptr;
    }

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string soname_;
    std::string error_;
};

}  // namespace engine
