% image = synthetic_image (n): the n x n test image of demo_image and demo_image_denoise, on
% [0, 1]^2 sampled at the pixel centres: a smooth shading 0.3 + 0.4 x y, a disc of 0.9, a bar of
% 0.1 and a patch of fine vertical stripes 0.5 + 0.3 sin (48 pi x).
function image = synthetic_image (n)
  [x, y] = meshgrid (((1:n) - 0.5) / n);
  image = 0.3 + 0.4 * x .* y;
  image((x - 0.35) .^ 2 + (y - 0.4) .^ 2 < 0.2 ^ 2) = 0.9;
  image(abs (y - 0.78) < 0.06 & x > 0.15 & x < 0.85) = 0.1;
  stripes = x > 0.62 & y < 0.55 & y > 0.1;
  image(stripes) = 0.5 + 0.3 * sin (2 * pi * 24 * x(stripes));
end
