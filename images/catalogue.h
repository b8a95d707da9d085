// The catalogue of the program's pictures: the resource id of each image,
// and the one record through which the game draws it.
#pragma once

#include "images/image.h"
#include "platform/platform.h"

// The module whose resources hold every image, string and icon; kept by start-up.
extern HINSTANCE AppInstance;

// Resource ids of the images (resource type "DBB"). Packed images are marked;
// the others are used in place, straight from the resources.
inline constexpr WORD CellImageId = 136;
inline constexpr WORD BlockImageId = 137;
inline constexpr WORD PanelImageId = 138;  // packed
inline constexpr WORD StartStopUpImageId = 141;
inline constexpr WORD StartStopDownImageId = 143;
inline constexpr WORD HelpUpImageId = 144;
inline constexpr WORD HelpDownImageId = 145;
inline constexpr WORD AboutUpImageId = 146;
inline constexpr WORD AboutDownImageId = 148;
inline constexpr WORD LevelLabelImageId = 149;
inline constexpr WORD ScoreLabelImageId = 150;
inline constexpr WORD CounterFrameImageId = 151;
inline constexpr WORD MinimizeUpImageId = 152;
inline constexpr WORD MinimizeDownImageId = 153;
inline constexpr WORD CloseUpImageId = 154;
inline constexpr WORD CloseDownImageId = 155;
inline constexpr WORD HelpPanelImageId = 156;  // packed
inline constexpr WORD AboutPanelImageId = 157;  // packed
inline constexpr WORD GameOverPanelImageId = 158;  // packed
inline constexpr WORD NextLevelPanelImageId = 159;  // packed
inline constexpr WORD ExitConfirmPanelImageId = 160;  // packed
inline constexpr WORD StopConfirmPanelImageId = 161;  // packed
inline constexpr WORD LogoImageId = 162;
inline constexpr WORD TitleImageId = 167;  // packed
inline constexpr WORD AppearStripId = 168;
inline constexpr WORD VanishStripId = 169;
inline constexpr WORD DigitFontId = 170;
inline constexpr WORD RockImageId = 171;
inline constexpr WORD StoppedImageId = 172;  // packed

// One record per image, filled by the loaders. A packed image's pixels stay
// valid only until the next packed image is loaded, so those are drawn at once.
extern Image CellImage;
extern Image BlockImage;
extern Image PanelImage;
extern Image StartStopUpImage;
extern Image StartStopDownImage;
extern Image HelpUpImage;
extern Image HelpDownImage;
extern Image AboutUpImage;
extern Image AboutDownImage;
extern Image LevelLabelImage;
extern Image ScoreLabelImage;
extern Image CounterFrameImage;
extern Image MinimizeUpImage;
extern Image MinimizeDownImage;
extern Image CloseUpImage;
extern Image CloseDownImage;
extern Image HelpPanelImage;
extern Image AboutPanelImage;
extern Image GameOverPanelImage;
extern Image NextLevelPanelImage;
extern Image ExitConfirmPanelImage;
extern Image StopConfirmPanelImage;
extern Image LogoImage;
extern Image TitleImage;
extern Image AppearStrip;
extern Image VanishStrip;
extern Image DigitFont;
extern Image RockImage;
extern Image StoppedImage;
