// The FFmpeg decoding of the sounds SDL_mixer cannot read, built as a module of its own: the engine loads
// it when the first such sound plays (platform/FfmpegDecoder), so that FFmpeg and the many libraries it
// brings (network, video encoders) are not mapped at launch.
#include <SDL_mixer.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace {

// What a header may claim is unbounded; real sounds lie within these, and claims beyond them would make the
// resampler or the decoded buffer take gigabytes.
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 384000;
constexpr int kMaxChannels = 8;
// An effect is decoded whole into memory: ten minutes at most.
constexpr int64_t kMaxSeconds = 600;

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct ResamplerFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Turns decoded frames into interleaved 16-bit samples appended to one buffer.
class Resampler {
public:
    Resampler(SwrContext* context, int channels, size_t maxBytes)
        : context_(context), channels_(channels), maxBytes_(maxBytes) {}

    // A null frame drains what the resampler still holds; false when converting fails or the sound grows
    // past its limit.
    bool append(const AVFrame* frame) {
        const int inputSamples = frame ? frame->nb_samples : 0;
        const int room = swr_get_out_samples(context_, inputSamples);
        if (room <= 0) {
            return room == 0;
        }
        const size_t bytesPerSample = sizeof(int16_t) * static_cast<size_t>(channels_);
        const size_t start = samples_.size();
        if (start + static_cast<size_t>(room) * bytesPerSample > maxBytes_) {
            tooLong_ = true;
            return false;
        }
        samples_.resize(start + static_cast<size_t>(room) * bytesPerSample);
        uint8_t* out = samples_.data() + start;
        const auto** in = frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr;
        const int converted = swr_convert(context_, &out, room, in, inputSamples);
        if (converted < 0) {
            return false;
        }
        samples_.resize(start + static_cast<size_t>(converted) * bytesPerSample);
        return true;
    }

    [[nodiscard]] const std::vector<uint8_t>& samples() const { return samples_; }
    [[nodiscard]] const char* failure() const {
        return tooLong_ ? "longer than 600 seconds" : "cannot decode the audio";
    }

private:
    SwrContext* context_;
    int channels_;
    size_t maxBytes_;
    bool tooLong_ = false;
    std::vector<uint8_t> samples_;
};

// Receives every frame the decoder has ready; false on a decoding error.
bool drainDecoder(AVCodecContext* codec, AVFrame* frame, Resampler& resampler) {
    while (true) {
        const int status = avcodec_receive_frame(codec, frame);
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) {
            return true;
        }
        if (status < 0 || !resampler.append(frame)) {
            return false;
        }
        av_frame_unref(frame);
    }
}

Mix_Chunk* makeChunk(const std::vector<uint8_t>& samples) {
    auto* buffer = static_cast<Uint8*>(SDL_malloc(samples.size()));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!buffer || !chunk) {
        SDL_free(buffer);
        SDL_free(chunk);
        return nullptr;
    }
    std::memcpy(buffer, samples.data(), samples.size());
    // Marked as allocated so that Mix_FreeChunk releases the samples with SDL_free.
    chunk->allocated = 1;
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(samples.size());
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

Mix_Chunk* decode(const std::string& path, int sampleRate, int channels, std::string& error) {
    // Failures are reported once by the caller; FFmpeg's own console chatter would only repeat them.
    av_log_set_level(AV_LOG_QUIET);

    AVFormatContext* rawFormat = nullptr;
    if (const int status = avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr); status < 0) {
        error = describe(status);
        return nullptr;
    }
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    if (const int status = avformat_find_stream_info(format.get(), nullptr); status < 0) {
        error = describe(status);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0) {
        error = "no audio stream";
        return nullptr;
    }
    std::unique_ptr<AVCodecContext, CodecFreer> codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(codec.get(), decoder, nullptr) < 0) {
        error = "cannot open the decoder";
        return nullptr;
    }
    if (codec->sample_rate < kMinSampleRate || codec->sample_rate > kMaxSampleRate ||
        codec->ch_layout.nb_channels < 1 || codec->ch_layout.nb_channels > kMaxChannels) {
        error = "no sound has " + std::to_string(codec->sample_rate) + " Hz and " +
                std::to_string(codec->ch_layout.nb_channels) + " channels";
        return nullptr;
    }

    AVChannelLayout inputLayout;
    // Some streams name only a channel count; the usual layout for that count stands in.
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&inputLayout, codec->ch_layout.nb_channels);
    } else {
        av_channel_layout_copy(&inputLayout, &codec->ch_layout);
    }
    AVChannelLayout outputLayout;
    av_channel_layout_default(&outputLayout, channels);
    SwrContext* rawResampler = nullptr;
    const int configured =
        swr_alloc_set_opts2(&rawResampler, &outputLayout, AV_SAMPLE_FMT_S16, sampleRate, &inputLayout,
                            codec->sample_fmt, codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&inputLayout);
    av_channel_layout_uninit(&outputLayout);
    std::unique_ptr<SwrContext, ResamplerFreer> resampleContext(rawResampler);
    if (configured < 0 || swr_init(resampleContext.get()) < 0) {
        error = "cannot convert the samples";
        return nullptr;
    }

    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    if (!packet || !frame) {
        error = "out of memory";
        return nullptr;
    }
    Resampler resampler(resampleContext.get(), channels,
                        static_cast<size_t>(kMaxSeconds * sampleRate * channels) * sizeof(int16_t));
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        const bool ours = packet->stream_index == stream;
        const bool decoded = !ours || (avcodec_send_packet(codec.get(), packet.get()) >= 0 &&
                                       drainDecoder(codec.get(), frame.get(), resampler));
        av_packet_unref(packet.get());
        if (!decoded) {
            error = resampler.failure();
            return nullptr;
        }
    }
    avcodec_send_packet(codec.get(), nullptr);
    if (!drainDecoder(codec.get(), frame.get(), resampler) || !resampler.append(nullptr)) {
        error = resampler.failure();
        return nullptr;
    }
    if (resampler.samples().empty()) {
        error = "no samples";
        return nullptr;
    }
    Mix_Chunk* chunk = makeChunk(resampler.samples());
    if (!chunk) {
        error = "out of memory";
    }
    return chunk;
}

} // namespace
} // namespace engine

// The module's one entry point, found by name: the chunk (freed with Mix_FreeChunk), or null with the
// reason in error (cut to errorSize bytes, terminated).
extern "C" __attribute__((visibility("default"))) Mix_Chunk*
pethouse_ffmpeg_decode(const char* path, int sampleRate, int channels, char* error, size_t errorSize) {
    std::string reason;
    Mix_Chunk* chunk = engine::decode(path, sampleRate, channels, reason);
    if (!chunk && error && errorSize > 0) {
        std::snprintf(error, errorSize, "%s", reason.c_str());
    }
    return chunk;
}
