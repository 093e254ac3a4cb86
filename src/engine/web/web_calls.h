// The functions of glisse_web.js, the browser's side of the web backend.
#pragma once

#include <cstdint>

extern "C" {
// Fills out with the picture's width, its height and the heap address of its RGBA pixels, four
// bytes each. The caller owns that block and must free it after copying. align is 0 for left, 1
// for centre, 2 for right.
void glisse_web_draw_text(const char* text, int pixels, int bold, int wrapWidth, int align,
                          int boxWidth, int boxHeight, int smallest, std::int32_t out[3]);
// Hands its picture over through out in the same way. DrawWebLine does not count on the height
// being lineHeight and refits the rows.
void glisse_web_draw_line(const char* text, int lineHeight, int bold, std::int32_t out[3]);
int glisse_web_audio_clip(const std::int16_t* samples, int frames, int channels, int rate);
int glisse_web_audio_play(int clip, float volume, int loop);
void glisse_web_audio_volume(int voice, float volume);
void glisse_web_audio_stop(int voice);
int glisse_web_audio_playing(int voice);
void glisse_web_audio_hidden(int hidden);
void glisse_web_mark(const char* name);
void glisse_web_open_url(const char* url);
int glisse_web_utc_offset_minutes();
void glisse_web_screen_pixels(std::int32_t out[3]);
void glisse_web_element_origin(const char* selector, double out[2]);
char* glisse_web_storage_read(const char* key, int* state);
int glisse_web_save_owner();
void glisse_web_show_message(const char* text);
int glisse_web_storage_write(const char* key, const char* text);
}
