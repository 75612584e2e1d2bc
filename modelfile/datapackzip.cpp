#include "datapackzip.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace {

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
    auto* shared = new TSharedBytes(std::move(file.bytes));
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

// The archive as libzip writes it, handed to the sink an entry at a time.
// libzip writes an entry's local header, its data, then goes back to write
// the header again with the data's size and checksum, and on to the end:
// the bytes from the entry's start are held until it is back at the end,
// then handed on. A step back before what the sink has is refused, and the
// archive then fails, never written wrong.
struct TSinkArchive {
    explicit TSinkArchive(TByteSink& sink) : sink(sink) { zip_error_init(&error); }
    ~TSinkArchive() { zip_error_fini(&error); }
    TSinkArchive(const TSinkArchive&) = delete;
    TSinkArchive& operator=(const TSinkArchive&) = delete;

    zip_uint64_t end() const { return handed + held.size(); }
    zip_int64_t fail(int code)
    {
        zip_error_set(&error, code, 0);
        return -1;
    }
    // Nothing more reaches the sink once a write of it has failed.
    bool handon()
    {
        broken = broken || (!held.empty() && !sink.write(held.data(), held.size()));
        handed += held.size();
        held.clear();
        return !broken;
    }

    TByteSink& sink;
    std::string held;
    zip_uint64_t handed = 0;
    zip_uint64_t at = 0;
    bool broken = false;
    zip_error_t error;
};

zip_int64_t writearchive(TSinkArchive& archive, const void* data, zip_uint64_t length)
{
    if (archive.at < archive.handed)
        return archive.fail(ZIP_ER_SEEK);
    const std::size_t from = static_cast<std::size_t>(archive.at - archive.handed);
    const std::size_t size = static_cast<std::size_t>(length);
    // No exception may pass through libzip.
    try {
        if (archive.held.size() < from + size)
            archive.held.resize(from + size);
    } catch (const std::bad_alloc&) {
        return archive.fail(ZIP_ER_MEMORY);
    }
    std::memcpy(archive.held.data() + from, data, size);
    archive.at += length;
    return static_cast<zip_int64_t>(length);
}

zip_int64_t seekarchive(TSinkArchive& archive, void* data, zip_uint64_t length)
{
    const zip_int64_t to = zip_source_seek_compute_offset(archive.at, archive.end(), data, length, &archive.error);
    if (to < 0)
        return -1;
    if (static_cast<zip_uint64_t>(to) < archive.handed)
        return archive.fail(ZIP_ER_SEEK);
    archive.at = static_cast<zip_uint64_t>(to);
    if (archive.at == archive.end() && !archive.handon())
        return archive.fail(ZIP_ER_WRITE);
    return 0;
}

zip_int64_t sinkarchive(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    TSinkArchive& archive = *static_cast<TSinkArchive*>(state);
    switch (command) {
    case ZIP_SOURCE_STAT:
        // No archive there yet: libzip makes a new one.
        zip_error_set(&archive.error, ZIP_ER_READ, ENOENT);
        return -1;
    case ZIP_SOURCE_BEGIN_WRITE:
        archive.held.clear();
        archive.handed = archive.at = 0;
        return 0;
    case ZIP_SOURCE_WRITE:
        return writearchive(archive, data, length);
    case ZIP_SOURCE_SEEK_WRITE:
        return seekarchive(archive, data, length);
    case ZIP_SOURCE_TELL_WRITE:
        return static_cast<zip_int64_t>(archive.at);
    case ZIP_SOURCE_COMMIT_WRITE:
        return archive.handon() ? 0 : archive.fail(ZIP_ER_WRITE);
    case ZIP_SOURCE_ROLLBACK_WRITE:
        archive.held.clear();
        return 0;
    case ZIP_SOURCE_REMOVE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&archive.error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE;
    default:
        // Nothing is read back: the archive is new, and written once.
        return archive.fail(ZIP_ER_OPNOTSUPP);
    }
}

} // namespace

TModelWriteResult writezip(std::vector<TPackFile> files, TByteSink& sink)
{
    TSinkArchive out(sink);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* made = zip_source_function_create(sinkarchive, &out, &error);
    zip_error_fini(&error);
    if (!made)
        return TModelWriteResult::failed;
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(made, ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(made);
        return TModelWriteResult::failed;
    }
    // The archive owns its source from here, and frees it with itself.
    if (!addfiles(archive, files) || zip_close(archive) != 0) {
        zip_discard(archive);
        return TModelWriteResult::failed;
    }
    return TModelWriteResult::written;
}
