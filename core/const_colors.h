#pragma once
// MyColor: the game's colour palette, and the hex texts used in rich-text colour tags.
#include <cstdint>
#include <string>

#include "engine/render/color.h"

namespace my_color_detail {
// A palette colour from 0xRRGGBB: each channel the byte divided by 255; alpha 1 unless given.
constexpr engine::Color rgb(uint32_t hex, float alpha = 1.0f) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}
}  // namespace my_color_detail

struct MyColor {
  // A colour from 0xRRGGBB.
  static constexpr engine::Color rgb(uint32_t hex, float alpha = 1.0f) {
    return my_color_detail::rgb(hex, alpha);
  }

  static constexpr engine::Color transparent = my_color_detail::rgb(0x000000, 0.0f);
  static constexpr engine::Color filledColor = my_color_detail::rgb(0xD0D0D0);
  static constexpr engine::Color white = my_color_detail::rgb(0xFFFFFF);
  static constexpr engine::Color black = my_color_detail::rgb(0x000000);
  static constexpr engine::Color gray = my_color_detail::rgb(0x808080);
  static constexpr engine::Color red = my_color_detail::rgb(0xFF4040);
  static constexpr engine::Color green = my_color_detail::rgb(0x00FF00);
  static constexpr engine::Color blue = my_color_detail::rgb(0x0000FF);
  static constexpr engine::Color yellow = my_color_detail::rgb(0xFFFF00);
  static constexpr engine::Color cyan = my_color_detail::rgb(0x66CAD3);
  static constexpr engine::Color teal = my_color_detail::rgb(0x75EEF9);
  static constexpr engine::Color gold = my_color_detail::rgb(0xEABD43);
  static constexpr engine::Color orange = my_color_detail::rgb(0xFF8000);
  static constexpr engine::Color purple = my_color_detail::rgb(0xC853FF);
  static constexpr engine::Color pink = my_color_detail::rgb(0xFFAAAA);
  static constexpr engine::Color peach = my_color_detail::rgb(0xFC368F);
  static constexpr engine::Color appleGreen = my_color_detail::rgb(0x4CFF35);
  static constexpr engine::Color skyblue = my_color_detail::rgb(0x3CA3EC);
  static constexpr engine::Color lightGray = my_color_detail::rgb(0xDCDCDC);
  static constexpr engine::Color darkGray = my_color_detail::rgb(0x404040);
  static constexpr engine::Color lightYellow = my_color_detail::rgb(0xFFE185);
  static constexpr engine::Color lightGreen = my_color_detail::rgb(0x88F473);
  static constexpr engine::Color lightRed = my_color_detail::rgb(0xF06464);
  static constexpr engine::Color darkRed = my_color_detail::rgb(0x961B1B);
  static constexpr engine::Color darkBlue = my_color_detail::rgb(0x0C3B5E);
  static constexpr engine::Color textColor = my_color_detail::rgb(0xDCDCDC);
  static constexpr engine::Color textColorLighter = my_color_detail::rgb(0xF0F0F0);
  static constexpr engine::Color textColorGray = my_color_detail::rgb(0xA0A0A0);
  static constexpr engine::Color textColorDark = my_color_detail::rgb(0x323232);
  static constexpr engine::Color buttonPressedColor = my_color_detail::rgb(0xC8C8C8);
  static constexpr engine::Color importantColor = my_color_detail::rgb(0xB82828);
  static constexpr engine::Color parameterColor1 = my_color_detail::rgb(0x51D6FF);
  static constexpr engine::Color parameterColor2 = my_color_detail::rgb(0x22AAFF);
  static constexpr engine::Color parameterColor3 = my_color_detail::rgb(0x8B4AD5);
  static constexpr engine::Color parameterColor4 = my_color_detail::rgb(0x96FFFF);
  static constexpr engine::Color parameterColor5 = my_color_detail::rgb(0xCABC7C);

  // Hex texts, letter case as the tags have always been written.
  inline static const std::string whiteHex = "FFFFFF";
  inline static const std::string redHex = "ff4040";
  inline static const std::string tealHex = "75EEF9";
  inline static const std::string orangeHex = "ff8000";
  inline static const std::string skyblueHex = "3ca3ec";
  inline static const std::string skyblueHex2 = "53BEFF";
  inline static const std::string trashcanBgColorHex = "C8694A";
  inline static const std::string dialogDefBgColorHex = "8CE9FF";
  inline static const std::string dialogButtonColorHex = "2AD6FF";
  inline static const std::string importantColorHex = "b82828";
  inline static const std::string parameterColor1Hex = "51D6FF";
  inline static const std::string parameterColor2Hex = "22AAFF";
  inline static const std::string parameterColor3Hex = "8b4ad5";
  inline static const std::string parameterColor4Hex = "96FFFF";
  inline static const std::string parameterColor5Hex = "cabc7c";
};
