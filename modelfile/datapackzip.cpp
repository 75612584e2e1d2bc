#include "datapackzip.h"

#include <zip.h>

#include <memory>

namespace {

struct TZipSourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using TZipSource = std::unique_ptr<zip_source_t, TZipSourceFree>;

bool addfiles(zip_t* archive, const std::vector<TPackFile>& files)
{
    for (const TPackFile& file : files) {
        // The bytes stay where they are until the archive is closed.
        zip_source_t* bytes = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
        if (!bytes)
            return false;
        const zip_int64_t index = zip_file_add(archive, file.path.c_str(), bytes, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(bytes);
            return false;
        }
        // The fastest deflate: the functions' lines are alike, and pack
        // nearly as small as at the slowest.
        const zip_int32_t method = file.compressed ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, file.compressed ? 0 : 1) != 0)
            return false;
    }
    return true;
}

// The archive libzip made in the source, handed on in chunks.
bool copyout(zip_source_t* made, TByteSink& sink)
{
    if (zip_source_open(made) != 0)
        return false;
    constexpr zip_uint64_t chunk = 64 * 1024;
    const std::unique_ptr<char[]> buffer(new char[chunk]);
    bool good = true;
    for (;;) {
        const zip_int64_t read = zip_source_read(made, buffer.get(), chunk);
        if (read < 0)
            good = false;
        if (read <= 0)
            break;
        if (!sink.write(buffer.get(), static_cast<std::size_t>(read))) {
            good = false;
            break;
        }
    }
    zip_source_close(made);
    return good;
}

} // namespace

TModelWriteResult writezip(const std::vector<TPackFile>& files, TByteSink& sink)
{
    zip_error_t error;
    zip_error_init(&error);
    TZipSource made(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!made)
        return TModelWriteResult::failed;
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(made.get(), ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive)
        return TModelWriteResult::failed;
    // The source outlives the archive, which would free it on closing.
    zip_source_keep(made.get());
    if (!addfiles(archive, files)) {
        zip_discard(archive);
        return TModelWriteResult::failed;
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return TModelWriteResult::failed;
    }
    return copyout(made.get(), sink) ? TModelWriteResult::written : TModelWriteResult::failed;
}
