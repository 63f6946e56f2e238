c     boxcox.f -- Box-Cox transforms of a column of positive values
c     for a grid of lambdas, and the mean of each transform.
c
      program bxcx
      integer maxobs, nobs, i, k
      parameter (maxobs = 500)
      double precision y(maxobs), t(maxobs), lam, tmean
      double precision bctran
      external bctran
      call readcl(y, maxobs, nobs)
      if (nobs .eq. 0) goto 900
      do 20 k = 0, 8
         lam = -1.0d0 + 0.25d0*k
         do 10 i = 1, nobs
            t(i) = bctran(y(i), lam)
   10    continue
         call mean(t, nobs, tmean)
         write (6, 100) lam, tmean
   20 continue
      stop
  100 format (' lambda =', f6.2, '   mean of the transform =', 1pd14.6)
  900 write (6, 910)
  910 format (' no observation read')
      end
      subroutine readcl(y, nmax, n)
*
*     Reads one value per line, at most nmax of them; stops at the end
*     of the input or at the first value that is not positive.
*
      integer nmax, n
      double precision y(nmax), v
      n = 0
10    read (5, 1000, end=90, err=80) v
      if (v .le. 0.0d0) goto 70
      if (n .lt. nmax) goto 50
      goto 60
50    n = n + 1
      y(n) = v
      goto 10
60    write (6, 2000) nmax
      goto 90
70    write (6, 3000) n + 1, v
      goto 90
80    write (6, 4000) n + 1
90    write (6, 5000) n
      return
 1000 format (f20.0)
 2000 format (' more than', i6, ' values: the rest is ignored')
 3000 format (' value', i6, ' is not positive:', 1pd14.6,
     &        ' -- reading stops')
 4000 format (' value', i6, ' cannot be read -- reading stops')
 5000 format (i6, ' values read')
      end
      double precision function bctran(y, lam)
c
c     The Box-Cox transform of y > 0; log(y) when lambda is 0.
c
      double precision y, lam
      if (abs(lam) .lt. 1.0d-12) then
         bctran = log(y)
      else
         bctran = (y**lam - 1.0d0) / lam
      end if
      return
      end
      subroutine mean(x, n, xm)
      integer n, i
      double precision x(n), xm
      xm = 0.0d0
      do 5 i = 1, n
    5 xm = xm + x(i)
      xm = xm / n
      return
      end
