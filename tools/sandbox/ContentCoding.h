#pragma once
// The compressed forms the sandbox sends the browser build's page in: brotli where the
// browser takes it (a fifth smaller than gzip on the module), gzip otherwise, as it is where
// nothing is accepted.
#include <string>
#include <string_view>

namespace tools {

enum class ContentCoding { Identity, Gzip, Brotli };

/// The best coding a request's Accept-Encoding allows: "br" before "gzip", neither when its
/// quality is 0, identity when the header is empty or names neither. "*" stands for both.
ContentCoding ChooseCoding(std::string_view acceptEncoding);

/// The Content-Encoding value ("br", "gzip"; empty for identity).
std::string_view CodingName(ContentCoding coding);

/// `bytes` compressed in `coding`; identity gives them back as they are.
std::string Encode(ContentCoding coding, std::string_view bytes);

}  // namespace tools
