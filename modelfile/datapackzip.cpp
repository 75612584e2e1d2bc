#include "datapackzip.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {

struct TZipSourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using TZipSource = std::unique_ptr<zip_source_t, TZipSourceFree>;

// A tile's bytes as libzip reads them, let go when it has: the archive is
// made in memory, and the tiles need not be there twice.
struct TSharedBytes {
    explicit TSharedBytes(std::shared_ptr<const std::string> bytes) : bytes(std::move(bytes)), size(this->bytes->size())
    {
        zip_error_init(&error);
    }
    ~TSharedBytes() { zip_error_fini(&error); }
    TSharedBytes(const TSharedBytes&) = delete;
    TSharedBytes& operator=(const TSharedBytes&) = delete;

    std::shared_ptr<const std::string> bytes;
    std::size_t size;
    std::size_t at = 0;
    zip_error_t error;
};

zip_int64_t sharedbytes(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    TSharedBytes& shared = *static_cast<TSharedBytes*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Read once only: the bytes are gone after.
        if (!shared.bytes) {
            zip_error_set(&shared.error, ZIP_ER_OPEN, 0);
            return -1;
        }
        shared.at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const std::size_t size = std::min<std::size_t>(length, shared.bytes->size() - shared.at);
        std::memcpy(data, shared.bytes->data() + shared.at, size);
        shared.at += size;
        return static_cast<zip_int64_t>(size);
    }
    case ZIP_SOURCE_CLOSE:
        shared.bytes.reset();
        return 0;
    case ZIP_SOURCE_STAT: {
        zip_stat_t* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = shared.size;
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&shared.error, data, length);
    case ZIP_SOURCE_FREE:
        delete &shared;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&shared.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

zip_source_t* source(zip_t* archive, TPackFile& file)
{
    if (!file.shared) {
        // The bytes stay where they are until the archive is closed.
        return zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
    }
    auto* shared = new TSharedBytes(std::move(file.shared));
    zip_source_t* made = zip_source_function(archive, sharedbytes, shared);
    if (!made)
        delete shared;
    return made;
}

bool addfiles(zip_t* archive, std::vector<TPackFile>& files)
{
    for (TPackFile& file : files) {
        zip_source_t* bytes = source(archive, file);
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

TModelWriteResult writezip(std::vector<TPackFile> files, TByteSink& sink)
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
