// The pictures: decoded one at a time, each converted into the output
// picture scaled as large as it fits with its aspect kept, black bars around.
#include <algorithm>

#include "platform/video/video_decoder.h"
#include "platform/video/video_parts.h"

namespace plat::video {
namespace {

// Caps the unusable frames one call will drop before giving up.
constexpr int most_frames_looked_at = 16;

// Keeps a frame only when its sides are within the file bound and the scaler can read its pixel
// format.
bool acceptable(const AVFrame& f) {
    return f.width >= 1 && f.height >= 1 && f.width <= largest_side && f.height <= largest_side && f.format >= 0 &&
           sws_isSupportedInput(static_cast<AVPixelFormat>(f.format));
}

// A picture without a time stamp follows the one before it by a frame.
double time_of(decoder::parts& p, const AVFrame& f) {
    // An unstamped picture takes the predicted time. Each picture moves the prediction one frame
    // on: 2.0 s at 1/15 s per frame predicts 2.0667 s next.
    const double time =
        f.best_effort_timestamp != AV_NOPTS_VALUE ? seconds_of(p.pictures, f.best_effort_timestamp) : p.next_time;
    p.next_time = time + p.frame_time;
    return time;
}

void fill_black(std::uint16_t* row, int count) { std::fill(row, row + count, std::uint16_t{0}); }

void paint_bars(const output_format& out, std::uint16_t* pixels, int pitch, const area& a) {
    for (int y = 0; y < out.height; ++y) {
        std::uint16_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        // Rows outside the area are black end to end. Rows inside it are black only to its left
        // and right, and the scaler fills the middle.
        if (y < a.y || y >= a.y + a.height) {
            fill_black(row, out.width);
        } else {
            fill_black(row, a.x);
            fill_black(row + a.x + a.width, out.width - a.x - a.width);
        }
    }
}

// Rounds half up for the non-negative values used here: 7/2 gives 4.
std::int64_t rounded_quotient(std::int64_t a, std::int64_t b) { return (a + b / 2) / b; }

// Clamps a side to 1..limit, so rounding never gives an empty area or one larger than the output.
int side_within(std::int64_t side, int limit) {
    if (side > limit) return limit;
    return side < 1 ? 1 : static_cast<int>(side);
}

}  // namespace

area fitted_area(int width, int height, int aspect_num, int aspect_den, int out_width, int out_height) {
    // A missing or invalid aspect counts as square pixels.
    if (aspect_num <= 0 || aspect_den <= 0) aspect_num = aspect_den = 1;
    // The picture's shown width against its height, as two integers.
    const std::int64_t wide = std::int64_t{std::max(width, 1)} * aspect_num;
    const std::int64_t high = std::int64_t{std::max(height, 1)} * aspect_den;
    area a;
    // Compares shown aspects by cross-multiplying in 64 bits. A picture wider than the output
    // fills its width, else its height. For 720x400 into 1024x768, 552960 >= 409600, so the area
    // is 1024 wide and round(409600/720) = 569 high.
    if (wide * out_height >= high * out_width) {
        a.width = out_width;
        a.height = side_within(rounded_quotient(std::int64_t{out_width} * high, wide), out_height);
    } else {
        a.height = out_height;
        a.width = side_within(rounded_quotient(std::int64_t{out_height} * wide, high), out_width);
    }
    // The odd pixel goes to the right or bottom bar: 768 - 569 = 199 gives y = 99.
    a.x = (out_width - a.width) / 2;
    a.y = (out_height - a.height) / 2;
    return a;
}

bool ready_picture(decoder::parts& p, double& time) {
    for (int looked = 0; !p.picture_ready && looked < most_frames_looked_at; ++looked) {
        // Any outcome but a frame returns with nothing ready. A picture already ready skips the
        // loop and is returned again.
        if (receive_frame(p, p.pictures, p.picture) != received::frame) return false;
        if (!acceptable(*p.picture)) {
            av_frame_unref(p.picture);  // a picture of another size or kind than may be shown
            continue;
        }
        p.picture_time = time_of(p, *p.picture);
        p.picture_ready = true;
        ++p.decoded;
    }
    time = p.picture_time;
    return p.picture_ready;
}

bool decoder::next_picture(double& time) { return ready_picture(*p_, time); }

void decoder::take_picture(std::uint16_t* pixels, int pitch) {
    parts& p = *p_;
    if (!p.picture_ready) return;
    const output_format& out = p.format;
    // Null pixels or a too-narrow pitch draw nothing, but the picture is still let go below.
    if (pixels && pitch >= out.width) {
        const AVFrame& f = *p.picture;
        const area a = fitted_area(f.width, f.height, f.sample_aspect_ratio.num, f.sample_aspect_ratio.den,
                                   out.width, out.height);
        paint_bars(out, pixels, pitch, a);
        // Reused while the source size, format and area stay the same, and remade otherwise.
        p.scaler = sws_getCachedContext(p.scaler, f.width, f.height, static_cast<AVPixelFormat>(f.format), a.width,
                                        a.height, out.rgb555 ? AV_PIX_FMT_RGB555LE : AV_PIX_FMT_RGB565LE,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr);
        std::uint16_t* first = pixels + static_cast<std::ptrdiff_t>(a.y) * pitch + a.x;
        if (p.scaler) {
            std::uint8_t* rows[4] = {reinterpret_cast<std::uint8_t*>(first), nullptr, nullptr, nullptr};
            // The pitch counts 16-bit pixels, and the scaler wants bytes.
            const int row_bytes[4] = {pitch * 2, 0, 0, 0};
            sws_scale(p.scaler, f.data, f.linesize, 0, f.height, rows, row_bytes);
        } else {
            for (int y = 0; y < a.height; ++y) fill_black(first + static_cast<std::ptrdiff_t>(y) * pitch, a.width);
        }
    }
    skip_picture();
}

void decoder::skip_picture() {
    av_frame_unref(p_->picture);
    p_->picture_ready = false;
}

// The last ready picture must be taken or skipped before the pictures count as ended.
bool decoder::pictures_ended() const { return p_->pictures.ended && !p_->picture_ready; }
int decoder::pictures_decoded() const { return p_->decoded; }

}  // namespace plat::video
