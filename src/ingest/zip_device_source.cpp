/*
 * Lets libzip read an archive through a QIODevice by answering its source commands in one
 * callback. The state passed to each call holds the device, the read position and the last error.
 * A failing command stores its error there and returns -1, and libzip fetches the details with a
 * separate command.
 */
#include "ingest/zip_device_source.h"

namespace tw {

namespace {

struct DeviceSource {
    explicit DeviceSource(QIODevice &d) : device(d) { zip_error_init(&error); }
    ~DeviceSource() { zip_error_fini(&error); }
    DeviceSource(const DeviceSource &) = delete;
    DeviceSource &operator=(const DeviceSource &) = delete;

    QIODevice &device;
    zip_uint64_t position = 0;
    zip_error_t error;
};

zip_int64_t fail(DeviceSource &source, int code) {
    zip_error_set(&source.error, code, 0);
    return -1;
}

zip_int64_t readAtPosition(DeviceSource &source, void *data, zip_uint64_t length) {
    // Seeks before every read, so the result depends on the stored position and not on where the
    // device was left. A short read advances the position only by the bytes received.
    if (!source.device.seek(static_cast<qint64>(source.position)))
        return fail(source, ZIP_ER_SEEK);
    const qint64 got = source.device.read(static_cast<char *>(data), static_cast<qint64>(length));
    if (got < 0)
        return fail(source, ZIP_ER_READ);
    source.position += static_cast<zip_uint64_t>(got);
    return got;
}

zip_int64_t describe(DeviceSource &source, void *data, zip_uint64_t length) {
    if (length < sizeof(zip_stat_t))
        return fail(source, ZIP_ER_INVAL);
    auto *st = static_cast<zip_stat_t *>(data);
    zip_stat_init(st);
    st->size = static_cast<zip_uint64_t>(source.device.size());
    st->valid |= ZIP_STAT_SIZE;
    return sizeof(zip_stat_t);
}

zip_int64_t callback(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command) {
    auto *source = static_cast<DeviceSource *>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->position = 0;
        return 0;
    case ZIP_SOURCE_READ:
        return readAtPosition(*source, data, length);
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT:
        return describe(*source, data, length);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        // The source owns its state, and this command is where that ownership ends.
        delete source;
        return 0;
    case ZIP_SOURCE_SEEK: {
        // Resolves the requested offset against start, current position or end, and refuses a
        // result outside the data: -22 from the end of 1000 bytes gives 978.
        const zip_int64_t to = zip_source_seek_compute_offset(
            source->position, static_cast<zip_uint64_t>(source->device.size()), data, length, &source->error);
        if (to < 0)
            return -1;
        source->position = static_cast<zip_uint64_t>(to);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(source->position);
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    default:
        return fail(*source, ZIP_ER_OPNOTSUPP);
    }
}

} // namespace

zip_source_t *zipSourceFromDevice(QIODevice &device) {
    if (!device.isReadable() || device.isSequential())
        return nullptr;
    auto *state = new DeviceSource(device);
    zip_source_t *source = zip_source_function_create(callback, state, nullptr);
    // Without a source no free command will ever arrive, so the state must be deleted here.
    if (!source)
        delete state;
    return source;
}

} // namespace tw
