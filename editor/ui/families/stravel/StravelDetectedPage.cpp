#include "editor/ui/families/stravel/StravelDetectedPage.h"

IMPLEMENT_DYNAMIC(CStravelDetectedPage, CPropertyPage)

CStravelDetectedPage::CStravelDetectedPage(CStravelEditSheet* pSheet) : CPropertyPage(0), m_pSheet(pSheet) {}

CStravelDetectedPage::~CStravelDetectedPage() = default;
