/*
 * Decodes sound assets by two routes and judges the result by length and peak. MP3 data is read
 * into memory and given to SDL_mixer, first as an effect whose samples are measured, then as music
 * that only has to open. AAC files are opened by path with FFmpeg, whose decoding loop collects
 * the first channel as floats. Both routes scale samples to full scale 1.0 and end in the same
 * peak check, so one silence threshold serves them.
 */
#include "MediaCheckers.h"

#include "platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A decoded sound whose loudest sample stays below this fraction of full scale is taken as silent.
constexpr double audiblePeak = 0.01;

// SDL_mixer converts every chunk to the opened device format, so the device must be open; dummy is enough.
std::string openMixerOnce() {
    // The static runs the setup on the first call and keeps its result, so a failure is reported
    // again by each later call without another attempt to open the device.
    static const std::string error = [] {
        // Decoding needs no speaker: without SDL_AUDIODRIVER set, take the silent driver.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return std::string("SDL audio: ") + SDL_GetError();
        }
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            return std::string("Mix_OpenAudio: ") + Mix_GetError();
        }
        return std::string();
    }();
    return error;
}

// Length is tested first, so an empty sound is not reported as silent. For 16-bit samples the
// threshold falls between 327 (0.00998, silent) and 328 (0.01001, audible).
std::string checkPeak(double peak, double seconds) {
    if (seconds <= 0.0) {
        return "decodes to nothing";
    }
    if (peak < audiblePeak) {
        return "decodes to silence (peak " + std::to_string(peak) + ")";
    }
    return {};
}

// The FFmpeg release functions take the address of a pointer and null it. Here that is the
// deleter's own parameter, so these wrappers let unique_ptr release each object on every return
// path.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// Appends the frame's first channel; false for a sample format the checks do not read.
bool appendFirstChannel(const AVFrame& frame, std::vector<float>& samples) {
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    // Planar data keeps each channel in its own plane, so plane 0 is read one by one. Interleaved
    // data steps over the other channels: in stereo, sample 3 of the first channel is at index 6.
    const int stride = planar ? 1 : frame.ch_layout.nb_channels;
    for (int i = 0; i < frame.nb_samples; ++i) {
        // The packed equivalent of the format lets one case serve both layouts. An unsupported
        // format returns at the first sample, before anything is appended.
        switch (av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_FLT:
            samples.push_back(reinterpret_cast<const float*>(frame.extended_data[0])[i * stride]);
            break;
        case AV_SAMPLE_FMT_S16:
            // Dividing by 32768 brings 16-bit samples to the float range: -16384 becomes -0.5.
            samples.push_back(reinterpret_cast<const int16_t*>(frame.extended_data[0])[i * stride] /
                              32768.0f);
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

std::string decodesAsAudibleMp3(const std::string& assetName) {
    if (const std::string error = openMixerOnce(); !error.empty()) {
        return error;
    }
    const std::optional<std::string> data = engine::FileUtils::getInstance()->getFileData(assetName);
    if (!data) {
        return "cannot be read";
    }
    // The final 1 makes SDL_mixer close the stream, also on failure. The stream only borrows the
    // bytes, which stay owned by data.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())), 1);
    if (chunk == nullptr) {
        return std::string("SDL_mixer cannot decode it as an effect: ") + Mix_GetError();
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const std::size_t count = chunk->alen / sizeof(Sint16);
    int loudest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Widening to int first matters for -32768, whose absolute value does not fit in 16 bits.
        loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    }
    Mix_FreeChunk(chunk);
    // The first stream is used up and closed, so music gets a new one over the same bytes. Music
    // may read from them as it plays, so data must outlive it.
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())), 1);
    if (music == nullptr) {
        return std::string("SDL_mixer cannot open it as music: ") + Mix_GetError();
    }
    Mix_FreeMusic(music);
    // The count covers all channels: 88200 samples in stereo at 44100 Hz last one second.
    return checkPeak(loudest / 32768.0, static_cast<double>(count) / channels / rate);
}

std::optional<DecodedSound> decodeWithFfmpeg(const std::string& assetName, std::string& error) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(assetName);
    AVFormatContext* opened = nullptr;
    if (path.empty() || avformat_open_input(&opened, path.c_str(), nullptr, nullptr) != 0) {
        error = "FFmpeg cannot open it";
        return std::nullopt;
    }
    // Ownership starts only after a successful open, because FFmpeg frees the context itself when
    // opening fails.
    const std::unique_ptr<AVFormatContext, FormatCloser> container(opened);
    if (avformat_find_stream_info(container.get(), nullptr) < 0) {
        error = "FFmpeg finds no streams in it";
        return std::nullopt;
    }
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(container.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || decoder == nullptr) {
        error = "has no audio stream";
        return std::nullopt;
    }
    const AVStream* audio = container->streams[stream];
    const std::unique_ptr<AVCodecContext, CodecFreer> codec(avcodec_alloc_context3(decoder));
    if (avcodec_parameters_to_context(codec.get(), audio->codecpar) < 0 ||
        avcodec_open2(codec.get(), decoder, nullptr) < 0) {
        error = std::string("the ") + avcodec_get_name(audio->codecpar->codec_id) + " decoder does not open";
        return std::nullopt;
    }
    DecodedSound sound{avcodec_get_name(audio->codecpar->codec_id), codec->sample_rate, {}};
    const std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    const std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    bool draining = false;
    // Each round feeds at most one packet, then takes frames until the decoder asks for more input
    // (EAGAIN). At the end of the file a null packet switches the decoder to draining, which hands
    // out the frames it still holds and then reports AVERROR_EOF, the only successful way out. The
    // flag keeps the null packet from being sent twice.
    while (true) {
        if (!draining) {
            if (av_read_frame(container.get(), packet.get()) < 0) {
                draining = true;
                avcodec_send_packet(codec.get(), nullptr);
            } else {
                const bool ours = packet->stream_index == stream;
                // Packets of other streams, such as cover art, count as sent and are dropped.
                const int sent = ours ? avcodec_send_packet(codec.get(), packet.get()) : 0;
                // The packet is released before the result is tested, so the error path and the
                // next read both find it empty.
                av_packet_unref(packet.get());
                if (sent < 0) {
                    error = "a packet does not decode";
                    return std::nullopt;
                }
            }
        }
        int received = 0;
        while ((received = avcodec_receive_frame(codec.get(), frame.get())) == 0) {
            if (!appendFirstChannel(*frame, sound.samples)) {
                error = "decodes to an unexpected sample format";
                return std::nullopt;
            }
        }
        if (received == AVERROR_EOF) {
            break;
        }
        if (received != AVERROR(EAGAIN)) {
            error = "the decoder fails";
            return std::nullopt;
        }
    }
    return sound;
}

std::string decodesAsAudibleAac(const std::string& assetName) {
    std::string error;
    const std::optional<DecodedSound> sound = decodeWithFfmpeg(assetName, error);
    if (!sound) {
        return error;
    }
    if (sound->codec != "aac") {
        return "its audio is " + sound->codec + ", not AAC";
    }
    double peak = 0.0;
    for (float sample : sound->samples) {
        peak = std::max(peak, static_cast<double>(std::abs(sample)));
    }
    // Only one channel was collected, so unlike the MP3 check this length is not divided by the
    // channel count.
    return checkPeak(peak, static_cast<double>(sound->samples.size()) / sound->rate);
}
