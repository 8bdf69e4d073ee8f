// Fuzz target: the show description reader on arbitrary bytes, then the text written back
// from the model, read again, and written once more.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "show/show_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The model holds 400 texts: on the heap, not the fuzzer's stack.
    auto model = std::make_unique<zelba::ShowModel>();
    model->Read("ZELBA.INI", data, size);
    std::size_t length = 0;
    const char* text = model->BuildText("ZELBA.INI", "/p", length);
    const std::string first(text, length);

    auto again = std::make_unique<zelba::ShowModel>();
    again->Read("ZELBA.INI", first.data(), first.size() + 1);
    std::size_t secondLength = 0;
    again->BuildText("ZELBA.INI", "/p", secondLength);
    again->Write("ZELBA.INI", "");
    return 0;
}
