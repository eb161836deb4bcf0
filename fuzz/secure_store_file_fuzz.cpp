// The secure store's file reader (texts only) over any bytes (see store_file_check.h).

#include "fuzz/store_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_store_file::Check(data, size, engine::StoreFileKinds::TEXTS_ONLY);
    return 0;
}
