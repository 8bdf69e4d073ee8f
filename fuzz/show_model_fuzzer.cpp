// Fuzz target: the show description reader on arbitrary bytes, then the text written back
// from the model, read again and written again: the second text must equal the first
// (unless a value holds a key pattern).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "show/show_description_reader.h"
#include "show/show_model.h"

namespace {

// A value holding "KEY=" may be found by a later key's lookup (keys match anywhere in
// their section, by design), so such texts need not read back the same.
bool ValueHoldsKeyPattern(const std::string& text)
{
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find("\r\n", lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = text.size();
        }
        const std::size_t equals = text.find('=', lineStart);
        if (equals < lineEnd && text.find('=', equals + 1) < lineEnd) {
            return true;
        }
        lineStart = lineEnd + 2;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The model holds 400 texts: on the heap, not the fuzzer's stack.
    auto model = std::make_unique<zelba::ShowModel>();
    model->Read(zelba::kShowDescriptionEntry, data, size);
    std::size_t length = 0;
    const char* text = model->BuildText(zelba::kShowDescriptionEntry, "/p", length);
    const std::string first(text, length);

    auto again = std::make_unique<zelba::ShowModel>();
    // The string's own terminating zero is the buffer's last byte, which never counts.
    again->Read(zelba::kShowDescriptionEntry, first.c_str(), first.size() + 1);
    std::size_t secondLength = 0;
    const char* secondText = again->BuildText(zelba::kShowDescriptionEntry, "", secondLength);
    if (std::string(secondText, secondLength) != first && !ValueHoldsKeyPattern(first)) {
        std::fprintf(stderr, "written text read back differs:\n%s\n----\n%.*s\n", first.c_str(),
                     static_cast<int>(secondLength), secondText);
        __builtin_trap();
    }
    return 0;
}
