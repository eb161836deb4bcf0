// The preference store's file reader over any bytes (see store_file_check.h).

#include "fuzz/store_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_store_file::Check(data, size, engine::StoreFileKinds::ALL);
    return 0;
}
