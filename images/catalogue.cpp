// The image records of the catalogue, empty until loaded.
#include "images/catalogue.h"

// Holds the single definitions behind the catalogue's extern declarations, which the loaders fill
// through references and drawing code then reads. AppInstance must be set before the first load,
// since the resource lookups use it.
HINSTANCE AppInstance = nullptr;

// The empty braces give width 0, height 0 and null pixels, the same state a failed load leaves.
Image CellImage{};
Image BlockImage{};
Image PanelImage{};
Image StartStopUpImage{};
Image StartStopDownImage{};
Image HelpUpImage{};
Image HelpDownImage{};
Image AboutUpImage{};
Image AboutDownImage{};
Image LevelLabelImage{};
Image ScoreLabelImage{};
Image CounterFrameImage{};
Image MinimizeUpImage{};
Image MinimizeDownImage{};
Image CloseUpImage{};
Image CloseDownImage{};
Image HelpPanelImage{};
Image AboutPanelImage{};
Image GameOverPanelImage{};
Image NextLevelPanelImage{};
Image ExitConfirmPanelImage{};
Image StopConfirmPanelImage{};
Image LogoImage{};
Image TitleImage{};
Image AppearStrip{};
Image VanishStrip{};
Image DigitFont{};
Image RockImage{};
Image StoppedImage{};
