#include "pictures/picture_rotation.h"

#include <cmath>
#include <utility>

namespace tarvo {

int PictureNumber(float draw)
{
    // In double, u * 6 + 1 is exact for every float u (24 + 3 bits), so the floor falls exactly
    // on the sixths: the largest float below 1 gives 6.99999964..., hence 6, never 7.
    return static_cast<int>(std::floor(static_cast<double>(draw) * PictureCount + 1.0));
}

PictureRotation::PictureRotation(std::string folder, UniformDraw draw)
    : m_folder(std::move(folder)), m_draw(std::move(draw))
{
}

std::string PictureRotation::NextPicturePath() const
{
    // The draw reseeds its generator itself, so each call stands alone: no memory of the
    // previous picture, and the same number may come twice in a row.
    return m_folder + std::to_string(PictureNumber(m_draw())) + ".jpg";
}

std::string HostPicturePath(std::string_view path)
{
#ifdef _WIN32
    return std::string(path);
#else
    const auto is_drive_letter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    if (path.size() < 3 || !is_drive_letter(path[0]) || path[1] != ':' || path[2] != '\\')
        return std::string(path);

    std::string host = "/mnt/";
    host += static_cast<char>(path[0] >= 'A' && path[0] <= 'Z' ? path[0] - 'A' + 'a' : path[0]);
    for (char c : path.substr(2))
        host += c == '\\' ? '/' : c;
    return host;
#endif
}

} // namespace tarvo
